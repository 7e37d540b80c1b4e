#include "Storys/StoryBg.h"

#include "Storys/StoryXml.h"

namespace Storys {

void StoryBg::LoadBg(const rt::Xml& e) {
    bgId = xml::Text(e, "bgid");
    x = xml::Int(e, "x");
    z = xml::Int(e, "z");
    y = xml::Int(e, "y");
    facing = xml::Int(e, "facing");
}

}  // namespace Storys
