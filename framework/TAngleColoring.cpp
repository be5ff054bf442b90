/*
 * Decides whether two angle colourings match, checking the colour keys first and then each listed
 * setting.
 */
#include "framework/TAngleColoring.h"

#include "framework/TShaderClass.h"

bool TAngleColoring::SameAs(const TAngleColoring& other) const
{
  using Coloring = TAngleColoring;
  return SameKeys(fKeys, other.fKeys) &&
         SameFields(*this, other, &Coloring::fAzimuth, &Coloring::fElevation, &Coloring::fClampLastKey,
                    &Coloring::fOneWidth, &Coloring::fGrey, &Coloring::fInvert, &Coloring::fAngleMode);
}
