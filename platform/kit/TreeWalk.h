#pragma once

#include <utility>

#include "platform/interfaces/IHostTreeElement.h"
#include "platform/kit/TMCCountedPtr.h"

// The kit's depth-first walk of a scene tree: `root` first, then every
// element below it, each before its own children and its children before
// its next sibling. The walk never leaves the subtree of `root`: neither its
// siblings nor its parents are visited. `visit` is called with each element.
template <class Visit>
void WalkTreeDepthFirst(IHostTreeElement& root, Visit visit)
{
  TMCCountedPtr<IHostTreeElement> current(&root);
  while (current)
  {
    visit(*current);

    TMCCountedPtr<IHostTreeElement> next;
    current->GetFirstChild(next);
    // Without children, the next element is the sibling of the nearest
    // element on the way back up that has one, up to but not including root.
    TMCCountedPtr<IHostTreeElement> climbing = current;
    while (!next && climbing && climbing.Get() != &root)
    {
      climbing->GetNextSibling(next);
      if (!next)
      {
        TMCCountedPtr<IHostTreeElement> parent;
        climbing->GetParent(parent);
        climbing = std::move(parent);
      }
    }
    current = std::move(next);
  }
}
