#pragma once

#include <cstddef>

// The kit's root class: objects of its classes live in memory from the host's
// memory utilities. A null answer means no object: the constructor does not run.
class TMCObject
{
public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block) noexcept;
};
