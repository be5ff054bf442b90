/*
 * Tables each class id constant beside its name and the hyphenated text it is published under,
 * then hands the table to ExpectReadAsPublished, which checks every constant against its text.
 * PublishedClassIds is declared in its own header, so the same table can serve any test that
 * includes it.
 */
#include "framework/ClassIds.h"

#include <array>
#include <span>

#include <gtest/gtest.h>

#include "tests/framework/PublishedClassIds.h"

// The table is a function-local static constexpr array, so the span returned stays valid for the
// whole run.
std::span<const TWrittenId> PublishedClassIds()
{
  // std::to_array takes its size from the entries, so a new class needs one line here and no count
  // changed. Each entry is a name, the constant, and the text the host must read it as, matched
  // character for character.
  static constexpr auto kIds = std::to_array<TWrittenId>({
    {"Weave", kWeaveClassId, "608112FA-2448-4404-8E96-17A8C6B5E9F9"},
    {"Gray", kGrayClassId, "B30CC03F-243F-4F88-9E16-8B0571771DBC"},
    {"Gray alternate", kGrayAlternateClassId, "535766EF-CF7A-448A-9718-25C0E484C314"},
    {"Super_mixer", kSuperMixerClassId, "2B82DA60-A115-11D7-A926-545543445200"},
    {"Super_mixer_top", kSuperMixerTopClassId, "490D324B-B207-4B1D-A2AF-E8CAB3C9D106"},
    {"Iridescent", kIridescentClassId, "95066A60-9909-11D7-A926-545543445200"},
    {"Location", kLocationClassId, "D959106B-78CD-48E4-9475-29490392EA46"},
    {"Fresnel", kFresnelClassId, "BE9FA2A5-5FBE-4558-8009-7A1F1D7A6802"},
    {"Fresnel alternate", kFresnelAlternateClassId, "C21E8AD4-1898-4C50-97F6-8194F6830F4C"},
    {"Proximity", kProximityClassId, "CCE54E2B-7650-4059-819F-786B249F25BC"},
    {"Translucent", kTranslucentClassId, "999C3DA8-7456-4FB4-A481-2700FCFE749D"},
    {"Lit", kLitClassId, "64D2039A-97CC-4C82-959A-EEFB58BF906A"},
    {"Drip", kDripClassId, "E00678C0-B7D1-4620-B18D-F6644EE6B256"},
    {"MultiPassControl", kMultiPassControlClassId, "FDCF5228-1C6A-463B-98C9-976539784EE9"},
    {"MultiPassManager", kMultiPassManagerClassId, "80B31898-D5AD-4532-A911-BE906048D6F9"},
    {"Coordinate_Shift", kCoordinateShiftClassId, "4BFCBC62-98F5-4537-8CAE-77AD795490FF"},
    {"Key", kKeyClassId, "379752D6-C5EB-4173-B3E4-FF727769483A"},
    {"Spoke", kSpokeClassId, "48C59C53-7AFF-452D-9F9D-E1FEBED06FDB"},
  });
  return kIds;
}

// The host creates a class only by these exact ids: each constant against the
// hyphenated text it is published under.
TEST(ClassIds, ReadAsPublished)
{
  // The comparison itself lives beside TWrittenId; this test only supplies the class table.
  ExpectReadAsPublished(PublishedClassIds());
}
