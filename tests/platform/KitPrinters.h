/*
 * Gives kit values readable text in test failure messages: ids as their hyphenated text, vectors
 * and colours as bracketed channel lists tagged with their model, and fixed strings in quotes.
 * Googletest uses a PrintTo overload for a value's type when one is visible.
 */
#pragma once

#include <ostream>

#include "platform/kit/TMCColorHLS.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TMCGUID.h"
#include "platform/kit/TVector3.h"

// Readable values in test failure messages.
inline void PrintTo(const TMCGUID& id, std::ostream* out)
{
  *out << id.ToText();
}

inline void PrintTo(const TVector3& v, std::ostream* out)
{
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const TMCColorRGB& c, std::ostream* out)
{
  *out << "RGB(" << c.R << ", " << c.G << ", " << c.B << ")";
}

inline void PrintTo(const TMCColorRGBA& c, std::ostream* out)
{
  *out << "RGBA(" << c.R << ", " << c.G << ", " << c.B << ", " << c.A << ")";
}

inline void PrintTo(const TMCColorHLS& c, std::ostream* out)
{
  *out << "HLS(" << c.H << ", " << c.L << ", " << c.S << ")";
}

// Fixed strings of any capacity print their Text() in double quotes, so empty or padded text stays
// visible.
template <uint32 kCapacity>
void PrintTo(const TMCFixedString<kCapacity>& text, std::ostream* out)
{
  *out << '"' << text.Text() << '"';
}
