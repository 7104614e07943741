/*
 * Walks a local VRT and the files it names, and throws TavError at the first construct it does not
 * accept. scanVrt() reads and parses one file, checkNode() goes through its elements and hands
 * each source back to scanVrt() one level deeper. A file that does not begin as a VRT ends the
 * descent there.
 */
#include "geodata/vrt_guard.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_minixml.h>
#include <cpl_vsi.h>

#include <array>
#include <memory>
#include <string_view>

#include "base/tav_error.h"
#include "core/input_text.h"

namespace {

// A VRT of a continent's tiles is a few MB; nesting deeper than this is no mosaic.
constexpr vsi_l_offset kMaxVrtBytes = 64u << 20;
// The raster given is depth 0, so a chain of VRTs may reach depth 8 and one at depth 9 is refused.
// This also ends the recursion for a VRT that names itself as a source.
constexpr int kMaxDepth = 8;

constexpr std::array<std::string_view, 10> kNetworkPrefixes{
    "/vsicurl", "/vsis3", "/vsigs", "/vsiaz", "/vsiadls", "/vsioss", "/vsiswift", "/vsiwebhdfs", "/vsihdfs", "://"};

// CPLDestroyXMLNode frees the node's children and following siblings too, so owning the first node
// owns the whole parsed list.
struct TXmlFree {
    void operator()(CPLXMLNode* node) const { CPLDestroyXMLNode(node); }
};

[[noreturn]] void refuseVrt(const std::string& vrt, const std::string& what) {
    throw TavError("Растр «" + vrt + "»: " + what + ".");
}

bool startsAsVrt(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text.substr(first).starts_with("<VRTDataset");
}

// The VRT's text (GDAL also takes a VRT's XML given in place of a file name),
// or "" when the file is another kind of raster.
std::string vrtTextOf(const std::string& path) {
    if (startsAsVrt(path)) return path;
    VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
    if (file == nullptr) return "";  // GDAL's own open says what is wrong
    // The first 64 bytes tell whether this is a VRT, so a large raster of another kind is not read
    // whole. The resize to the count read handles shorter files.
    std::string text(64, '\0');
    text.resize(VSIFReadL(text.data(), 1, text.size(), file));
    if (startsAsVrt(text)) {
        VSIFSeekL(file, 0, SEEK_END);
        const vsi_l_offset size = VSIFTellL(file);
        // Checked before the text is allocated. The handle has no owner object, so it is closed by
        // hand before refuseVrt() throws.
        if (size > kMaxVrtBytes) {
            VSIFCloseL(file);
            refuseVrt(path, "VRT длиннее 64 МиБ");
        }
        text.assign(size, '\0');
        VSIFSeekL(file, 0, SEEK_SET);
        text.resize(VSIFReadL(text.data(), 1, text.size(), file));
    } else {
        text.clear();
    }
    VSIFCloseL(file);
    return text;
}

std::string sourcePathOf(const CPLXMLNode& node, const std::string& vrtPath) {
    const std::string name = CPLGetXMLValue(&node, nullptr, "");
    // Only a relative name marked relativeToVRT is joined to the VRT's folder: "tiles/a.tif" in
    // "/data/m.vrt" becomes "/data/tiles/a.tif".
    if (!CPLTestBool(CPLGetXMLValue(&node, "relativeToVRT", "0")) || name.empty() || name.front() == '/') return name;
    return CPLFormFilename(CPLGetPath(vrtPath.c_str()), name.c_str(), nullptr);
}

// Declared ahead because checkNode() and scanVrt() call each other.
void scanVrt(const std::string& path, int depth);

void checkNode(const CPLXMLNode& node, const std::string& vrtPath, int depth) {
    if (node.eType != CXT_Element) return;
    // GDAL matches element names and the band's class without regard to case.
    const char* element = node.pszValue;
    if (EQUAL(element, "VRTRasterBand") && EQUAL(CPLGetXMLValue(&node, "subClass", ""), "VRTRawRasterBand"))
        refuseVrt(vrtPath, "VRT с «сырым» каналом (VRTRawRasterBand) читает любой файл как растр, такие VRT не принимаются");
    if (EQUAL(element, "SourceFilename") || EQUAL(element, "SourceDataset")) {
        const std::string source = sourcePathOf(node, vrtPath);
        const std::size_t first = source.find_first_not_of(" \t\r\n");
        // Must come before scanVrt(), which would take inline VRT text as a nested VRT and any
        // other inline XML as a file name.
        if (first != std::string::npos && source[first] == '<')
            refuseVrt(vrtPath, "источник VRT задан описанием набора данных прямо в тексте, такие VRT не принимаются");
        if (isRemoteRasterPath(source))
            refuseVrt(vrtPath, "источник VRT " + quotedExcerpt(source) + " лежит в сети, а сам VRT — на диске; "
                            "удалённые источники внутри локального VRT не принимаются");
        scanVrt(source, depth + 1);
    }
    for (const CPLXMLNode* child = node.psChild; child != nullptr; child = child->psNext) checkNode(*child, vrtPath, depth);
}

void scanVrt(const std::string& path, int depth) {
    const std::string text = vrtTextOf(path);
    if (text.empty()) return;
    if (depth > kMaxDepth) refuseVrt(path, "VRT вложены друг в друга глубже " + std::to_string(kMaxDepth) + " уровней");
    const std::unique_ptr<CPLXMLNode, TXmlFree> root(CPLParseXMLString(text.c_str()));
    if (!root) refuseVrt(path, "текст VRT не разбирается как XML");
    // The parser returns a list of top-level nodes, where an XML declaration or comment may stand
    // beside the dataset element, so the siblings are walked as well.
    for (const CPLXMLNode* node = root.get(); node != nullptr; node = node->psNext) checkNode(*node, path, depth);
}

}  // namespace

bool isRemoteRasterPath(const std::string& path) {
    // Searched for anywhere in the path, so a network prefix inside another one, as in
    // "/vsizip//vsicurl/...", is found too.
    for (std::string_view prefix : kNetworkPrefixes)
        if (path.find(prefix) != std::string::npos) return true;
    return false;
}

void requireSafeRasterSources(const std::string& path) {
    // A remote path is not scanned; the checks on sources apply to local rasters.
    if (isRemoteRasterPath(path)) return;
    scanVrt(path, 0);
}
