/*
 * Turns the catalogue into swatch jobs, one per class and parameter set, and gives each job its
 * description, output kinds, rays, rendered picture, file name and contact-sheet entry. JobsOf
 * filters the catalogue by the class and set asked for; the other functions read only the job's
 * class and set.
 */
#include "host/swatch/SwatchJob.h"

#include <memory>
#include <utility>

#include "framework/OutputKinds.h"

// Wraps a single tree as a set named kTreeSetName, with its own kinds and subject.
ParameterSet SetOfTree(const SwatchTree& tree)
{
  return {kTreeSetName, std::make_shared<const ShaderNode>(tree.shader), tree.kinds, tree.subject};
}

std::vector<SwatchJob> JobsOf(const ShaderDescription* onlyShader, const ParameterSet* onlySet)
{
  std::vector<SwatchJob> jobs;
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    // Filters by address: onlyShader and onlySet must point into ShaderCatalogue, since a copy
    // never matches.
    if (onlyShader != nullptr && onlyShader != &shader)
      continue;
    for (const ParameterSet& set : shader.sets)
      if (onlySet == nullptr || onlySet == &set)
        jobs.push_back({&shader, &set});
  }
  return jobs;
}

std::string DescriptionOf(const ShaderDescription* onlyShader, const ParameterSet* onlySet)
{
  if (onlyShader == nullptr)
    return "every class and parameter set";
  if (onlySet == nullptr)
    return onlyShader->name + ", every parameter set";
  return onlyShader->name + ", parameter set " + onlySet->name;
}

TreeSwatches SwatchesOf(const ModuleSession& session, const SwatchJob& job)
{
  return {session, *job.set->node};
}

std::vector<SwatchKind> KindsShown(const SwatchJob& job, const TreeSwatches& swatches)
{
  // Only kinds the tree's component offers and the set keeps are shown.
  return KindsOffered(swatches.OutputKinds() & job.set->kinds);
}

std::vector<SwatchKind> KindsShown(const ModuleSession& session, const SwatchJob& job)
{
  return KindsShown(job, SwatchesOf(session, job));
}

SwatchRays RaysOf(const SwatchJob& job, int size, int samples)
{
  return {job.set->subject, size, samples};
}

Picture RenderJobSwatch(const ModuleSession& session, const SwatchJob& job, SwatchKind kind, int size)
{
  return SwatchesOf(session, job).Render(kind, RaysOf(job, size));
}

std::string FileNameOf(const SwatchJob& job, SwatchKind kind)
{
  // For example "Gray-" followed by the set's name, a dash, the kind's name and ".png".
  return job.shader->name + "-" + job.set->name + "-" + std::string(NameOf(kind)) + ".png";
}

std::vector<std::string> EverySwatchFileName()
{
  const std::vector<SwatchKind> everyKind = KindsOffered(kEveryOutputKind);
  std::vector<std::string> names;
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    // A set with no node is enough here, as FileNameOf reads only names.
    const ParameterSet tree{.name = kTreeSetName, .node = nullptr};
    std::vector<SwatchJob> jobs = JobsOf(&shader);
    jobs.push_back({&shader, &tree});
    // Each class gives a file per kind for each of its sets and for the tree set, whether or not
    // that kind is shown.
    for (const SwatchJob& job : jobs)
      for (const SwatchKind kind : everyKind)
        names.push_back(FileNameOf(job, kind));
  }
  return names;
}

ContactSheet::Entry SheetEntryOf(const SwatchJob& job, SwatchKind kind, Picture swatch)
{
  // The entry is labelled by the class's name over the set's and the kind's names.
  return {job.shader->name, {job.set->name, std::string(NameOf(kind))}, std::move(swatch)};
}
