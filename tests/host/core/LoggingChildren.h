/*
 * A scripted shader and a parameter component that each append "kinds <name>" or "query <name>" to
 * one shared log and otherwise behave as their base classes. A test can then read the order in
 * which children were asked.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/core/HostParameterComponent.h"
#include "host/core/ScriptedShader.h"

// A child and its parameter component that write each query and each kinds
// request into one shared log.
class LoggingShader : public ScriptedShader
{
public:
  LoggingShader(std::vector<std::string>& log, std::string name) : fLog(log), fName(std::move(name)) {}
  uint32 GetOutputKinds() override
  {
    fLog.push_back("kinds " + fName);
    return outputKinds;
  }

private:
  // Held by reference, so the log must outlive the object.
  std::vector<std::string>& fLog;
  std::string fName;
};

class LoggingComponent : public HostParameterComponent
{
public:
  LoggingComponent(std::vector<std::string>& log, std::string name, IHostShader* shader)
    : HostParameterComponent(shader), fLog(log), fName(std::move(name))
  {
  }
  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override
  {
    fLog.push_back("query " + fName);
    return HostParameterComponent::QueryInterface(interfaceId, out);
  }

private:
  std::vector<std::string>& fLog;
  std::string fName;
};
