// XML element handles over TinyXML: iteration with a child cursor, strict attribute reads and
// the edits the game's writers use.
#include "FB_XmlElement.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <tinyxml.h>

#include "FB_XmlDocument.h"

namespace {

// True when only spaces, tabs or line breaks remain before the terminator, so "42 " still counts
// as a whole number but "42x" does not.
bool onlySpaceFrom(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    return *p == '\0';
}

// The whole text as a 32-bit integer; "12abc", "1.5" and values out of range are not.
bool parseInt(const char* text, int32_t& out)
{
    char* end = nullptr;
    // strtoll sets ERANGE on overflow but never clears it, so errno is reset first; a leftover
    // ERANGE from an earlier call would otherwise reject a valid number.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // end == text means no digits were read, as for "" or "abc". The range check is needed because
    // long long is wider than int32_t: "3000000000" parses, but it is above INT32_MAX (2147483647)
    // and is refused.
    if (end == text || errno == ERANGE || !onlySpaceFrom(end) || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The whole text must be one finite double, so "inf", "nan" and values that overflow to infinity
// are refused by isfinite. out is written only after every check passes.
bool parseDouble(const char* text, double& out)
{
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || !onlySpaceFrom(end) || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

FB_XmlElement::FB_XmlElement() = default;

// The new TiXmlElement belongs to this handle; the destructor deletes it unless addChild or
// replaceChildren has linked it into a tree first.
FB_XmlElement::FB_XmlElement(const std::string& name) : element(new TiXmlElement(name.c_str())), owned(true) {}

FB_XmlElement::FB_XmlElement(TiXmlElement* element) : element(element) {}

// getDocument() is used without a null check, so the document's TiXmlDocument must exist. A
// document with no elements gives a null root and so an empty handle.
FB_XmlElement::FB_XmlElement(const FB_XmlDocument& document) : element(document.getDocument()->RootElement()) {}

FB_XmlElement::FB_XmlElement(const FB_XmlElement& parent, const std::string& name)
    : element(parent.element ? parent.element->FirstChildElement(name.c_str()) : nullptr)
{
}

// Takes over the element, the cursor and ownership. The source becomes empty and non-owning, so
// only one destructor can delete the element.
FB_XmlElement::FB_XmlElement(FB_XmlElement&& other) : element(other.element), cursor(other.cursor), owned(other.owned)
{
    other.element = other.cursor = nullptr;
    other.owned = false;
}

FB_XmlElement& FB_XmlElement::operator=(FB_XmlElement&& other)
{
    // Without this guard, a self-move would delete an owned element and then keep the dangling
    // pointer.
    if (this != &other) {
        if (owned)
            delete element;
        element = other.element;
        cursor = other.cursor;
        owned = other.owned;
        other.element = other.cursor = nullptr;
        other.owned = false;
    }
    return *this;
}

FB_XmlElement::~FB_XmlElement()
{
    if (owned)
        delete element;
}

std::string FB_XmlElement::getName() const { return element ? element->Value() : ""; }

std::string FB_XmlElement::getText() const
{
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

FB_XmlElement FB_XmlElement::nextChild()
{
    if (!element)
        return FB_XmlElement();
    // A null cursor starts at the first child. At the end NextSiblingElement gives null, which
    // also resets the cursor for the next round. The returned handle never owns its element.
    cursor = cursor ? cursor->NextSiblingElement() : element->FirstChildElement();
    return FB_XmlElement(cursor);
}

FB_XmlElement FB_XmlElement::nextChildNamed(const std::string& name)
{
    if (!element)
        return FB_XmlElement();
    // nextChild and nextChildNamed share one cursor, so after mixing them a named search continues
    // from whichever child the last call stopped at.
    cursor = cursor ? cursor->NextSiblingElement(name.c_str()) : element->FirstChildElement(name.c_str());
    return FB_XmlElement(cursor);
}

const char* FB_XmlElement::attribute(const std::string& name) const
{
    return element ? element->Attribute(name.c_str()) : nullptr;
}

int32_t FB_XmlElement::getIntAttribute(const std::string& name, int32_t& value) const
{
    const char* text = attribute(name);
    // Answers 0 only when the attribute exists and parses; on any failure parseInt leaves value
    // untouched.
    return text && parseInt(text, value) ? 0 : 1;
}

int32_t FB_XmlElement::getDoubleAttribute(const std::string& name, double& value) const
{
    const char* text = attribute(name);
    return text && parseDouble(text, value) ? 0 : 1;
}

int32_t FB_XmlElement::getFloatAttribute(const std::string& name, float& value) const
{
    const char* text = attribute(name);
    double d = 0;
    // A double beyond the float range has no float value to store.
    if (!text || !parseDouble(text, d) || std::fabs(d) > FLT_MAX)
        return 1;
    // The range check above leaves only a rounding to the nearest float, for example 0.1 becomes
    // the float closest to it.
    value = static_cast<float>(d);
    return 0;
}

int32_t FB_XmlElement::getBoolAttribute(const std::string& name, bool& value) const
{
    const char* text = attribute(name);
    if (!text)
        return 1;
    std::string s = text;
    if (s == "true")
        value = true;
    else if (s == "false")
        value = false;
    return 0;
}

int32_t FB_XmlElement::getStringAttribute(const std::string& name, std::string& value) const
{
    const char* text = attribute(name);
    if (!text)
        return 1;
    value = text;
    return 0;
}

void FB_XmlElement::setIntAttribute(const std::string& name, int32_t value)
{
    if (element)
        element->SetAttribute(name.c_str(), value);
}

void FB_XmlElement::setStringAttribute(const std::string& name, const std::string& value)
{
    if (element)
        element->SetAttribute(name.c_str(), value.c_str());
}

void FB_XmlElement::setDoubleAttribute(const std::string& name, double value)
{
    if (element)
        element->SetDoubleAttribute(name.c_str(), value);
}

void FB_XmlElement::setBoolAttribute(const std::string& name, bool value)
{
    // Writes exactly the two words getBoolAttribute recognises, so a saved flag reads back
    // unchanged.
    setStringAttribute(name, value ? "true" : "false");
}

void FB_XmlElement::removeAttribute(const std::string& name)
{
    if (element)
        element->RemoveAttribute(name.c_str());
}

void FB_XmlElement::addText(const std::string& text)
{
    if (!element)
        return;
    // InsertEndChild inserts a copy of the node, so this local text node can go out of scope.
    TiXmlText node(text.c_str());
    element->InsertEndChild(node);
}

void FB_XmlElement::addChild(FB_XmlElement& child)
{
    // Linking an element that already sits in a tree would give it two owners.
    if (!element || !child.element || child.element->Parent() || child.element == element)
        return;
    // LinkEndChild hands the element itself to the tree, which then owns it. The child handle is
    // emptied so its destructor cannot delete the element a second time.
    element->LinkEndChild(child.element);
    child.element = child.cursor = nullptr;
    child.owned = false;
}

void FB_XmlElement::replaceChildren(FB_XmlElement& child)
{
    if (!element)
        return;
    // Clear deletes the child nodes but keeps the attributes. The cursor is reset because it
    // pointed into those deleted children. If addChild then refuses the child, the element is left
    // with no children.
    element->Clear();
    cursor = nullptr;
    addChild(child);
}

void FB_XmlElement::clear()
{
    if (!element)
        return;
    element->Clear();
    cursor = nullptr;
    // Each pass removes the current first attribute, so the loop ends once FirstAttribute returns
    // null.
    while (const TiXmlAttribute* first = element->FirstAttribute())
        element->RemoveAttribute(first->Name());
}
