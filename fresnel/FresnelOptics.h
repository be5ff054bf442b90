#pragma once

#include "fresnel/TComplex.h"
#include "fresnel/TFresnelMedia.h"

// Power reflection and transmission coefficients of a plane boundary between
// two absorbing, magnetic media, for s- and p-polarised light at the angle of
// incidence z (radians; the tables pass (a, 0) with a in [0, pi]).
//
// An angle above the right angle means the light arrives from medium 2. The
// real and imaginary parts choose their side one by one, so for a real angle
// the real indices and the permeabilities swap while the extinctions stay.
// A part that is not a number counts as not above the right angle.

TComplex IncidentIndex(const TFresnelMedia& media, TComplex z);
TComplex TransmittedIndex(const TFresnelMedia& media, TComplex z);
TComplex IncidentPermeability(const TFresnelMedia& media, TComplex z);
TComplex TransmittedPermeability(const TFresnelMedia& media, TComplex z);

// The angle measured from the normal on the incident side: each part above
// the right angle becomes pi minus it.
TComplex FoldedAngle(TComplex z);

// Snell's law with complex indices; complex beyond the critical angle.
TComplex RefractionAngle(const TFresnelMedia& media, TComplex z);

// (|r|^2, 0).
TComplex ReflectanceS(const TFresnelMedia& media, TComplex z);
TComplex ReflectanceP(const TFresnelMedia& media, TComplex z);

// |t|^2 times the ratio of the normal energy flows; its real part is the
// coefficient. The ratio holds no permeabilities.
TComplex TransmittanceS(const TFresnelMedia& media, TComplex z);
TComplex TransmittanceP(const TFresnelMedia& media, TComplex z);

// A value of medium 2 moved from its value at the sodium d line (589.3 nm)
// to the wavelength lambda (nm), scaled by the dispersion coefficient d
// against the dispersion of BK7 crown glass. Where the glass model has no
// real index (inside its absorption bands) the base is returned unchanged.
real32 IndexAtWavelength(real32 lambda, real32 base, real32 d);
