// FB_XmlElement: a handle on one XML element with its own cursor over the element's children.
// Handles made from a document, a parent or by the iteration own nothing; an element made by
// name is owned by its handle until addChild or replaceChildren hands it to a parent.
// Attribute reads answer 0 when the value was read and stored, 1 when it was missing or not of
// the asked type (the caller's value is left alone). Main thread only.
#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;
class FB_XmlDocument;

class FB_XmlElement {
public:
    FB_XmlElement();
    explicit FB_XmlElement(const std::string& name);
    explicit FB_XmlElement(TiXmlElement* element);
    // The document's root element, or an empty handle.
    explicit FB_XmlElement(const FB_XmlDocument& document);
    // The parent's first child element of that name, or an empty handle.
    FB_XmlElement(const FB_XmlElement& parent, const std::string& name);
    FB_XmlElement(FB_XmlElement&& other);
    FB_XmlElement& operator=(FB_XmlElement&& other);
    ~FB_XmlElement();

    bool isValid() const { return element != nullptr; }
    std::string getName() const;
    std::string getText() const;

    void rewindChildren() { cursor = nullptr; }
    // The next child element after the cursor; at the end an empty handle, and the following
    // call starts again with the first child.
    FB_XmlElement nextChild();
    FB_XmlElement nextChildNamed(const std::string& name);

    int32_t getIntAttribute(const std::string& name, int32_t& value) const;
    int32_t getDoubleAttribute(const std::string& name, double& value) const;
    int32_t getFloatAttribute(const std::string& name, float& value) const;
    // Any text but "true" and "false" answers 0 and leaves the flag alone.
    int32_t getBoolAttribute(const std::string& name, bool& value) const;
    int32_t getStringAttribute(const std::string& name, std::string& value) const;
    void setIntAttribute(const std::string& name, int32_t value);
    void setStringAttribute(const std::string& name, const std::string& value);
    void setDoubleAttribute(const std::string& name, double value);
    void setBoolAttribute(const std::string& name, bool value);
    void removeAttribute(const std::string& name);

    void addText(const std::string& text);
    // Links the child's element as the last child; the child handle becomes empty. An element
    // that already has a parent is left where it is.
    void addChild(FB_XmlElement& child);
    void replaceChildren(FB_XmlElement& child);
    // Deletes every child and every attribute.
    void clear();

private:
    FB_XmlElement(const FB_XmlElement&) = delete;
    FB_XmlElement& operator=(const FB_XmlElement&) = delete;

    const char* attribute(const std::string& name) const;

    TiXmlElement* element = nullptr;
    TiXmlElement* cursor = nullptr;
    bool owned = false;
};
