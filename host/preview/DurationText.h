#pragma once

#include <chrono>
#include <string>

// "10 s", "0.25 s": a limit as a person writes it in a message.
inline std::string DurationText(std::chrono::milliseconds duration)
{
  constexpr long long kPerSecond = 1000;
  const long long milliseconds = duration.count();
  std::string fraction = std::to_string(kPerSecond + milliseconds % kPerSecond).substr(1);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  return std::to_string(milliseconds / kPerSecond) + (fraction.empty() ? "" : "." + fraction) + " s";
}
