#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "host/core/ShaderCreation.h"

// Which row bytes run a class. Every byte equal to its row number modulo
// the number of rows selects it; a class too costly to make at every turn
// runs only on the byte equal to its row number itself, and the other bytes
// that select it end the input at once. An input that names a class runs it
// either way.
enum class RowShare
{
  EveryRowByte,
  OwnRowByteOnly
};

// One shader class the fuzz target runs, as a row of FuzzedClasses().
struct FuzzedClass
{
  const char* name;
  ShaderCreation made;
  std::vector<std::size_t> childSlots;
  // For a class that gives the host no block size; 0: the class's answer.
  std::size_t blockSize = 0;
  RowShare share = RowShare::EveryRowByte;
};

// Every shader class the fuzz target runs, in the order of the row bytes
// (ModuleFuzzTarget.cpp says how a class joins).
std::span<const FuzzedClass> FuzzedClasses();
