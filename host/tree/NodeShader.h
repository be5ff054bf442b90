#pragma once

#include "host/core/HostShaderObject.h"
#include "host/rendering/ModuleSession.h"
#include "host/rendering/SwatchChildren.h"
#include "host/tree/SwatchTree.h"
#include "platform/kit/TMCCountedPtr.h"

// The shader of a tree's node as the host makes it: a component of the
// node's class, the node's values written into its block in place (fields it
// does not write keep the block's defaults) and its children made into their
// slots, then told its parameters changed. The children, the module's own
// shaders among them made as this one is, go into `children`, which must
// outlive the shader. Throws what ModuleSession::Create throws, for this
// node's class or any below it.
TMCCountedPtr<HostShaderObject> CreateNodeShader(const ModuleSession& session, const ShaderNode& node,
                                                 SwatchChildren& children);
