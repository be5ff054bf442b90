/*
 * Escapes each character once, so "a/~b" becomes "a~1~0b" and no escape is escaped again.
 */
#include "host/tree/JsonPointer.h"

std::string JsonPointerToken(std::string_view key)
{
  std::string escaped;
  for (const char character : key)
  {
    if (character == '~')
      escaped += "~0";
    else if (character == '/')
      escaped += "~1";
    else
      escaped += character;
  }
  return escaped;
}
