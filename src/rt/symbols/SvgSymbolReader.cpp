#include "rt/symbols/SvgSymbolReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "rt/symbols/SvgTransform.h"
#include "rt/system/Log.h"

namespace rt {

namespace {

// Top-level elements that draw nothing themselves and may be referenced from any frame.
const std::set<std::string, std::less<>> kShared = {"defs",    "style",    "linearGradient", "radialGradient",
                                                    "pattern", "clipPath", "mask",           "filter",
                                                    "marker",  "symbol",   "font",           "font-face"};
// Elements that never draw.
const std::set<std::string, std::less<>> kIgnored = {"title", "desc", "metadata", "sodipodi:namedview"};

// Named children and nested groups deeper than this are drawn as plain drawing.
constexpr int kMaxDepth = 64;

bool isGroup(const pugi::xml_node& n) {
    return n.type() == pugi::node_element &&
           (std::strcmp(n.name(), "g") == 0 || std::strcmp(n.name(), "a") == 0);
}

bool isNamedChild(const pugi::xml_node& n) {
    return isGroup(n) && n.attribute("id").value()[0] != '\0';
}

bool hasNamedDescendant(const pugi::xml_node& n, int depth) {
    if (depth > kMaxDepth) return false;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (!isGroup(c)) continue;
        if (isNamedChild(c) || hasNamedDescendant(c, depth + 1)) return true;
    }
    return false;
}

// A group around drawing, copied into the drawing's document; outer groups (those that belong to the
// parent clip) lose their transform, which the child's placement already holds.
struct ChainEntry {
    pugi::xml_node node;
    bool stripTransform;
};

struct Chunk {
    std::vector<ChainEntry> chain;
    pugi::xml_node leaf;
};

class Reader {
  public:
    Reader(const pugi::xml_node& root, std::string baseDir) : root_(root), baseDir_(std::move(baseDir)) {
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && kShared.count(c.name())) shared_.push_back(c);
    }

    // The symbol is walked twice: first to gather the documents of its pictures, which are then
    // parsed together, once (a parse costs librsvg far more than the drawing it holds), then to
    // build the frames from the pictures made.
    std::shared_ptr<const SymbolDef> read() {
        collecting_ = true;
        build();
        makePictures();
        collecting_ = false;
        return build();
    }

  private:
    std::shared_ptr<const SymbolDef> build() {
        auto def = std::make_shared<SymbolDef>();
        bool hasFrames = false;
        bool loose = false;
        for (pugi::xml_node c = root_.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (std::strcmp(c.name(), "g") == 0) {
                hasFrames = true;
                SymbolDef::Frame frame;
                frame.label = c.attribute("data-label").value();
                if (frame.label.empty()) frame.label = c.attribute("inkscape:label").value();
                frame.items = buildItems(c, {{c, false}});
                def->frames.push_back(std::move(frame));
            } else if (!kShared.count(c.name()) && !kIgnored.count(c.name())) {
                loose = true;
            }
        }
        if (!hasFrames) {
            SymbolDef::Frame frame;
            frame.items = buildItems(root_, {});
            def->frames.push_back(std::move(frame));
        } else if (loose && !collecting_) {
            trace("SvgSymbolReader: drawing outside the frame groups is not shown (" + baseDir_ + ")");
        }
        return def;
    }

    // The items of a clip whose content is the children of container; chain holds the groups around
    // them (container included when it is a frame group).
    std::vector<SymbolDef::Item> buildItems(const pugi::xml_node& container,
                                            const std::vector<ChainEntry>& chain, int depth = 0) {
        std::vector<SymbolDef::Item> items;
        std::vector<Chunk> segment;
        auto flush = [&] {
            if (segment.empty()) return;
            if (auto pic = picture(segment)) items.push_back({pic, nullptr});
            segment.clear();
        };
        walk(container, chain, depth, items, segment, flush);
        flush();
        return items;
    }

    void walk(const pugi::xml_node& parent, const std::vector<ChainEntry>& chain, int depth,
              std::vector<SymbolDef::Item>& items, std::vector<Chunk>& segment,
              const std::function<void()>& flush) {
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (kIgnored.count(c.name()) || (parent == root_ && kShared.count(c.name()))) continue;
            if (depth < kMaxDepth && isNamedChild(c)) {
                flush();
                items.push_back({nullptr, child(c, chain, depth)});
            } else if (depth < kMaxDepth && isGroup(c) && hasNamedDescendant(c, depth + 1)) {
                std::vector<ChainEntry> inner = chain;
                inner.push_back({c, false});
                walk(c, inner, depth + 1, items, segment, flush);
            } else {
                segment.push_back({chain, c});
            }
        }
    }

    std::shared_ptr<const SymbolDef::Child> child(const pugi::xml_node& node,
                                                  const std::vector<ChainEntry>& chain, int depth) {
        auto ch = std::make_shared<SymbolDef::Child>();
        ch->name = node.attribute("id").value();
        // Placement: the child's own transform, then those of the groups around it inside this clip.
        Matrix m = SvgTransform::parse(node.attribute("transform").value());
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (!it->stripTransform) m = m.then(SvgTransform::parse(it->node.attribute("transform").value()));
        ch->placement = m;

        std::vector<ChainEntry> inner;
        for (const ChainEntry& e : chain) inner.push_back({e.node, true});
        inner.push_back({node, true});
        auto content = std::make_shared<SymbolDef>();
        if (node.attribute("data-frames")) {
            // A child with frames of its own: each group directly inside it is one frame.
            for (pugi::xml_node g = node.first_child(); g; g = g.next_sibling()) {
                if (!isGroup(g)) continue;
                std::vector<ChainEntry> frameChain = inner;
                frameChain.push_back({g, false});
                SymbolDef::Frame frame;
                frame.label = g.attribute("data-label").value();
                frame.items = buildItems(g, frameChain, depth + 2);
                content->frames.push_back(std::move(frame));
            }
        }
        if (content->frames.empty()) {
            SymbolDef::Frame frame;
            frame.items = buildItems(node, inner, depth + 1);
            content->frames.push_back(std::move(frame));
        }
        ch->content = content;

        std::ostringstream key;
        node.print(key, "", pugi::format_raw);
        key << '|' << m.a << ',' << m.b << ',' << m.c << ',' << m.d << ',' << m.tx << ',' << m.ty;
        ch->key = std::to_string(std::hash<std::string>{}(key.str()));
        return ch;
    }

    // Copies an element's attributes; frame groups keep no label and are never hidden (editors hide
    // the frames they are not showing).
    static void copyAttributes(const pugi::xml_node& from, pugi::xml_node& to, bool stripTransform,
                               bool isFrame) {
        for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute()) {
            const std::string name = a.name();
            if (stripTransform && name == "transform") continue;
            if (isFrame && (name == "data-label" || name == "inkscape:label" || name == "display")) continue;
            if (isFrame && name == "style") {
                std::string style = a.value();
                for (std::size_t p; (p = style.find("display:none")) != std::string::npos;)
                    style.erase(p, std::strlen("display:none"));
                to.append_attribute("style") = style.c_str();
                continue;
            }
            to.append_attribute(a.name()) = a.value();
        }
    }

    std::shared_ptr<SvgPicture> picture(const std::vector<Chunk>& chunks) {
        pugi::xml_document doc;
        pugi::xml_node svg = doc.append_child("svg");
        for (pugi::xml_attribute a = root_.first_attribute(); a; a = a.next_attribute()) {
            const std::string name = a.name();
            if (name == "width" || name == "height" || name == "viewBox" || name == "x" || name == "y" ||
                name == "preserveAspectRatio" || name == "overflow")
                continue;
            svg.append_attribute(a.name()) = a.value();
        }
        if (!svg.attribute("xmlns")) svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        if (!svg.attribute("xmlns:xlink"))
            svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
        svg.append_attribute("width") = "1";
        svg.append_attribute("height") = "1";
        svg.append_attribute("viewBox") = "0 0 1 1";
        svg.append_attribute("overflow") = "visible";
        for (const pugi::xml_node& s : shared_) svg.append_copy(s);

        std::vector<std::pair<pugi::xml_node, pugi::xml_node>> open;  // source group, its copy
        for (const Chunk& ch : chunks) {
            std::size_t common = 0;
            while (common < open.size() && common < ch.chain.size() &&
                   open[common].first == ch.chain[common].node)
                ++common;
            open.resize(common);
            for (std::size_t i = common; i < ch.chain.size(); ++i) {
                pugi::xml_node parent = open.empty() ? svg : open.back().second;
                const pugi::xml_node& src = ch.chain[i].node;
                if (src == root_) continue;
                pugi::xml_node copy = parent.append_child(src.name());
                const bool isFrame = src.parent() == root_;
                copyAttributes(src, copy, ch.chain[i].stripTransform, isFrame);
                open.emplace_back(src, copy);
            }
            pugi::xml_node parent = open.empty() ? svg : open.back().second;
            parent.append_copy(ch.leaf);
        }
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw);
        // Frames often repeat a drawing (the labels hold each one once per colour and language run):
        // the same document is parsed and measured once and its picture shared, as drawing never
        // changes a picture.
        if (!collecting_) {
            if (auto made = made_.find(out.str()); made != made_.end()) return made->second;
            return pictureAlone(out.str());
        }
        auto [made, isNew] = made_.try_emplace(out.str());
        if (!isNew) return nullptr;
        docs_.push_back(&made->first);
        if (!all_.document_element()) {
            // The root and the shared elements, once.
            pugi::xml_node root = all_.append_copy(svg);
            allShared_ = shared_.size();
            pugi::xml_node c = root.first_child();
            for (std::size_t n = 0; c && n < allShared_; ++n) c = c.next_sibling();
            while (c) {
                pugi::xml_node next = c.next_sibling();
                root.remove_child(c);
                c = next;
            }
        }
        pugi::xml_node group = all_.document_element().append_child("g");
        group.append_attribute("id") = (kLayerId + std::to_string(docs_.size() - 1)).c_str();
        std::size_t n = 0;
        for (pugi::xml_node c = svg.first_child(); c; c = c.next_sibling())
            if (n++ >= allShared_) group.append_copy(c);
        return nullptr;
    }

    std::shared_ptr<SvgPicture> pictureAlone(const std::string& svg) {
        std::string error;
        auto pic = SvgPicture::fromText(svg, baseDir_, &error);
        if (!pic) {
            trace("SvgSymbolReader: a drawing of " + baseDir_ + " was refused: " + error);
            return nullptr;
        }
        if (pic->empty()) return nullptr;
        return pic;
    }

    // Whether the pictures can be drawn from one document as each was from its own: an id given
    // in more than one picture and referred to anywhere would then name one of them only (and an
    // id of the art could be taken for a picture's group).
    bool layersShareOneDocument(const std::string& allText) const {
        std::map<std::string, int, std::less<>> defined;
        for (pugi::xml_node g = all_.document_element().first_child(); g; g = g.next_sibling()) {
            if (std::strncmp(g.attribute("id").value(), kLayerId, std::strlen(kLayerId)) != 0) continue;
            std::set<std::string, std::less<>> here;
            for (const pugi::xpath_node& found : g.select_nodes(".//*[@id]"))
                here.insert(found.node().attribute("id").value());
            for (const std::string& id : here) ++defined[id];
        }
        for (const auto& [id, pictures] : defined) {
            if (id.rfind(kLayerId, 0) == 0) return false;
            if (pictures > 1 && allText.find("#" + id) != std::string::npos) return false;
        }
        return true;
    }

    void makePictures() {
        if (docs_.empty()) return;
        std::ostringstream out;
        all_.save(out, "", pugi::format_raw);
        const std::string allText = out.str();
        std::vector<std::shared_ptr<SvgPicture>> layers;
        if (docs_.size() > 1 && layersShareOneDocument(allText)) {
            std::vector<std::string> ids;
            for (std::size_t i = 0; i < docs_.size(); ++i) ids.push_back(kLayerId + std::to_string(i));
            std::string error;
            layers = SvgPicture::layersFromText(allText, baseDir_, ids, &error);
        }
        for (std::size_t i = 0; i < docs_.size(); ++i) {
            auto& made = made_[*docs_[i]];
            if (layers.size() == docs_.size())
                made = layers[i]->empty() ? nullptr : layers[i];
            else
                made = pictureAlone(*docs_[i]);
        }
    }

    static constexpr const char* kLayerId = "tollvane-picture-";

    pugi::xml_node root_;
    std::string baseDir_;
    std::vector<pugi::xml_node> shared_;
    // The pictures made so far, by document (null: it draws nothing).
    std::map<std::string, std::shared_ptr<SvgPicture>, std::less<>> made_;
    bool collecting_ = false;
    std::vector<const std::string*> docs_;  // the documents gathered, in order (keys of made_)
    pugi::xml_document all_;                // their pictures, each a group of one document
    std::size_t allShared_ = 0;             // the shared elements at the start of all_'s root
};

}  // namespace

std::shared_ptr<const SymbolDef> SvgSymbolReader::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string dir = std::filesystem::path(path).parent_path().string();
    try {
        return parse(ss.str(), dir.empty() ? "." : dir);
    } catch (const Error& e) {
        throw Error(path + ": " + e.what());
    }
}

std::shared_ptr<const SymbolDef> SvgSymbolReader::parse(const std::string& svgText,
                                                        const std::string& baseDir) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(svgText.data(), svgText.size(), pugi::parse_default);
    if (!r) throw Error(std::string("not an XML document (") + r.description() + ")");
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0) throw Error("the root element is not <svg>");
    return Reader(root, baseDir).read();
}

}  // namespace rt
