#include "engine/render/Skin.h"

namespace gf {

std::string Skin::PathOf(int joint) const {
    std::string path;
    // The depth bound keeps a malformed loop of parents from running forever.
    for (int i = joint, depth = 0; i >= 0 && i < int(joints.size()) && depth <= int(joints.size()); i = joints[std::size_t(i)].parent, ++depth)
        path = path.empty() ? joints[std::size_t(i)].name : joints[std::size_t(i)].name + "/" + path;
    return path;
}

}  // namespace gf
