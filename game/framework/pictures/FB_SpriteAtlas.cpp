// The sprite-atlas loader: fills a picture bank from an XML file. Entries that would reach
// outside the bank's folder and rectangles with negative or inverted edges are refused.
#include "FB_SpriteAtlas.h"

#include "FB_Paths.h"
#include "FB_Picture.h"
#include "FB_PictureBank.h"
#include "FB_XmlDocument.h"
#include "FB_XmlElement.h"
#include "ZLog.h"

// Refuses a leading separator, then any backslash or control byte, then any part that is exactly
// ".."; a part such as "..." or "..x" passes.
bool isAtlasNameInFolder(const std::string& name)
{
    // The resource layer turns ':' into '/', so both separate the name's parts here too:
    // "..:..:x" reaches the same file as "../../x".
    if (name.empty() || name[0] == '/' || name[0] == ':')
        return false;
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    size_t start = 0;
    // The <= walks one more part after a trailing separator. For "a/" the empty last part is
    // checked at start 2, and start 3 then ends the loop.
    while (start <= name.size()) {
        size_t slash = name.find_first_of("/:", start);
        size_t end = slash == std::string::npos ? name.size() : slash;
        // Example "x:..:y": the parts are x, .. and y, so the second part refuses the name.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

namespace {

struct Chunk {
    // The -1 values only remain when readChunk fails, and the caller then skips the chunk.
    int32_t srcX1 = -1, srcY1 = -1, srcX2 = -1, srcY2 = -1, dstX = -1, dstY = -1;
};

// All six attributes read as integers.
bool readChunk(const FB_XmlElement& element, Chunk& c)
{
    // Stops at the first attribute that does not read, so a chunk lacking any one of the six is
    // skipped by the caller.
    return element.getIntAttribute("srcX1", c.srcX1) == 0 && element.getIntAttribute("srcY1", c.srcY1) == 0 &&
           element.getIntAttribute("srcX2", c.srcX2) == 0 && element.getIntAttribute("srcY2", c.srcY2) == 0 &&
           element.getIntAttribute("dstX", c.dstX) == 0 && element.getIntAttribute("dstY", c.dstY) == 0;
}

bool isSoundRect(const Chunk& c)
{
    // x2 and y2 are exclusive, so equal edges pass as an empty rectangle; only negative starts and
    // inverted edges fail.
    return c.srcX1 >= 0 && c.srcY1 >= 0 && c.srcX2 >= c.srcX1 && c.srcY2 >= c.srcY1;
}

} // namespace

void FB_PictureBank::loadAtlas(std::string& file)
{
    // The caller's string is rewritten to the full path, which the refusal log prints.
    file = (inGraphicsFolder ? FB_Paths::getGraphicsFolder() : FB_Paths::getRootFolder()) + file;
    FB_XmlDocument document(file);
    if (!document.isLoaded())
        return;
    FB_XmlElement root(document);
    if (!root.isValid())
        return;
    root.getIntAttribute("width", width);
    root.getIntAttribute("height", height);
    root.rewindChildren();
    int32_t refused = 0;
    for (FB_XmlElement entry = root.nextChildNamed("file"); entry.isValid(); entry = root.nextChildNamed("file")) {
        std::string name;
        // An entry without a readable name is skipped without being counted as refused.
        if (entry.getStringAttribute("name", name) != 0)
            continue;
        if (!isAtlasNameInFolder(name)) {
            ++refused;
            continue;
        }
        FB_Picture* picture = new FB_Picture(name, inGraphicsFolder);
        picture->setKeepLoaded(true);
        picture->loadIfNeeded();
        // One offset list is added for each kept picture, in step with pictures.push_back, so
        // offsets[i] holds the chunk places of pictures[i] in addRect order.
        offsets.emplace_back();
        for (FB_XmlElement child = entry.nextChild(); child.isValid(); child = entry.nextChild()) {
            Chunk c;
            // Other children and chunks with an unreadable attribute are skipped silently; only
            // unsound rectangles count as refused.
            if (child.getName() != "chunk" || !readChunk(child, c))
                continue;
            if (!isSoundRect(c)) {
                ++refused;
                continue;
            }
            picture->addRect(c.srcX1, c.srcY1, c.srcX2, c.srcY2);
            offsets.back().push_back({c.dstX, c.dstY});
        }
        pictures.push_back(picture);
    }
    if (refused > 0)
        ZLog::write("System: atlas %s: %d entries refused (picture outside the folder, or negative or inverted "
                    "rectangle), ERROR", file.c_str(), static_cast<int>(refused));
}
