/*
 * Builds a small reference scene in a fixture and checks three things about WalkTreeDepthFirst: it
 * visits a root first and then each element before its children, it stays inside the subtree it
 * starts from, and it gives back every reference it took.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/ReferenceScene.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TreeWalk.h"

namespace {

// World ─┬─ A ─┬─ A1 ─── A1a
//        │     └─ A2
//        └─ B ─── B1
class TreeWalk : public ::testing::Test
{
protected:
  TreeWalk()
  {
    SceneElement& a = scene.Add("A");
    SceneElement& a1 = scene.Add("A1", &a);
    scene.Add("A1a", &a1);
    scene.Add("A2", &a);
    SceneElement& b = scene.Add("B");
    scene.Add("B1", &b);
  }

  std::vector<std::string> NamesFrom(IHostTreeElement& root)
  {
    std::vector<std::string> names;
    // Each visited element writes its name into a fresh 255-character string, so names are
    // collected in visiting order.
    WalkTreeDepthFirst(root, [&](IHostTreeElement& element) {
      TMCFixedString255 name;
      element.GetName(name);
      names.emplace_back(name.Text());
    });
    return names;
  }

  SceneElement& Named(const std::string& name)
  {
    // Only the root's direct children are searched, so A and B are found but A1 is not; an unknown
    // name throws.
    for (SceneElement* child : scene.Root()->Children())
      if (child->Name() == name)
        return *child;
    throw std::logic_error(name);
  }

  ReferenceScene scene;
};

} // namespace

TEST_F(TreeWalk, VisitsTheRootFirstThenEachElementBeforeItsChildren)
{
  EXPECT_EQ(NamesFrom(*scene.Root()), (std::vector<std::string>{"World", "A", "A1", "A1a", "A2", "B", "B1"}));
  EXPECT_EQ(scene.ReferencesHeld(), 0u) << "the walk gives back every reference it took";
}

TEST_F(TreeWalk, NeverLeavesTheSubtreeOfItsRoot)
{
  EXPECT_EQ(NamesFrom(Named("A")), (std::vector<std::string>{"A", "A1", "A1a", "A2"}));
  EXPECT_EQ(NamesFrom(Named("B")), (std::vector<std::string>{"B", "B1"}));
  EXPECT_EQ(NamesFrom(*Named("A").Children().back()), (std::vector<std::string>{"A2"}))
    << "a leaf with a next sibling is visited alone";
}
