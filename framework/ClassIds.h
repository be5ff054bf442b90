/*
 * Defines each component's class id as an inline constexpr TMCGUID read from its text at compile
 * time, so every translation unit shares one value and none is built at run time. The benchmarks
 * pass these ids to LoadedShader, and IsSameClassId compares them.
 */
#pragma once

#include "platform/kit/TMCGUID.h"

// The class ids of the module's components.
inline constexpr TMCGUID kWeaveClassId = TMCGUID::FromText("608112FA-2448-4404-8E96-17A8C6B5E9F9");
inline constexpr TMCGUID kGrayClassId = TMCGUID::FromText("B30CC03F-243F-4F88-9E16-8B0571771DBC");
// Gray and Fresnel each have a second id beside their main one, and SuperMixer has a top id beside
// its own; each is a separate value, and IsSameClassId tells it apart from the other.
inline constexpr TMCGUID kGrayAlternateClassId = TMCGUID::FromText("535766EF-CF7A-448A-9718-25C0E484C314");
inline constexpr TMCGUID kSuperMixerClassId = TMCGUID::FromText("2B82DA60-A115-11D7-A926-545543445200");
inline constexpr TMCGUID kSuperMixerTopClassId = TMCGUID::FromText("490D324B-B207-4B1D-A2AF-E8CAB3C9D106");
inline constexpr TMCGUID kIridescentClassId = TMCGUID::FromText("95066A60-9909-11D7-A926-545543445200");
inline constexpr TMCGUID kLocationClassId = TMCGUID::FromText("D959106B-78CD-48E4-9475-29490392EA46");
inline constexpr TMCGUID kFresnelClassId = TMCGUID::FromText("BE9FA2A5-5FBE-4558-8009-7A1F1D7A6802");
inline constexpr TMCGUID kFresnelAlternateClassId = TMCGUID::FromText("C21E8AD4-1898-4C50-97F6-8194F6830F4C");
inline constexpr TMCGUID kProximityClassId = TMCGUID::FromText("CCE54E2B-7650-4059-819F-786B249F25BC");
inline constexpr TMCGUID kTranslucentClassId = TMCGUID::FromText("999C3DA8-7456-4FB4-A481-2700FCFE749D");
inline constexpr TMCGUID kLitClassId = TMCGUID::FromText("64D2039A-97CC-4C82-959A-EEFB58BF906A");
inline constexpr TMCGUID kDripClassId = TMCGUID::FromText("E00678C0-B7D1-4620-B18D-F6644EE6B256");
inline constexpr TMCGUID kMultiPassControlClassId = TMCGUID::FromText("FDCF5228-1C6A-463B-98C9-976539784EE9");
inline constexpr TMCGUID kMultiPassManagerClassId = TMCGUID::FromText("80B31898-D5AD-4532-A911-BE906048D6F9");
inline constexpr TMCGUID kCoordinateShiftClassId = TMCGUID::FromText("4BFCBC62-98F5-4537-8CAE-77AD795490FF");
inline constexpr TMCGUID kKeyClassId = TMCGUID::FromText("379752D6-C5EB-4173-B3E4-FF727769483A");
inline constexpr TMCGUID kSpokeClassId = TMCGUID::FromText("48C59C53-7AFF-452D-9F9D-E1FEBED06FDB");
