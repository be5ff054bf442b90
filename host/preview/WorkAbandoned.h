#pragma once

#include <stdexcept>

// Work on the module's thread stopped before its end: past its time budget,
// its client gone, or the server stopping. The text says which.
class WorkAbandoned : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};
