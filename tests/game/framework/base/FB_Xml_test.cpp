// The XML wrapper: child iteration, strict attribute reads, building and saving documents,
// and the limits that keep hostile files away from the recursive parser.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <tinyxml.h>

#include "FB_XmlDocument.h"
#include "FB_XmlElement.h"
#include "TestFolder.h"

namespace {

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.valid()); }
    // Writes the text in binary mode and returns its path. A failed open is recorded as a test
    // failure, but the path is still returned, so the caller's load fails instead of crashing.
    // fputs stops at the first NUL byte, so the text must hold none.
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = folder.file(name);
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        if (f) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
        return path;
    }
    // Returns an empty string when the file cannot be opened. Reading with fgetc, one byte at a
    // time, keeps every byte, NUL included.
    std::string read(const std::string& path)
    {
        std::string text;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return text;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            text += static_cast<char>(c);
        std::fclose(f);
        return text;
    }
    // SetUp asserts that this folder is valid before any test body runs. The write helper and
    // every saved file live inside it.
    TestFolder folder;
};

} // namespace

// Comment and text nodes between the children are expected to be skipped, so each pass yields
// "aba". Once nextChild has returned an invalid element, the next call starts from the first child
// again, which is why the second pass repeats the first.
TEST_F(XmlTest, IterationSkipsNonElementsAndStartsOverAfterTheEnd)
{
    FB_XmlDocument doc(write("a.xml", "<root><!-- note -->text<a/><b>hi</b>more<a/></root>"));
    ASSERT_TRUE(doc.isLoaded());
    FB_XmlElement root(doc);
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ("root", root.getName());
    std::string names;
    for (int pass = 0; pass < 2; ++pass) {
        for (FB_XmlElement c = root.nextChild(); c.isValid(); c = root.nextChild())
            names += c.getName();
        names += "|";
    }
    EXPECT_EQ("aba|aba|", names);
    // nextChildNamed shares the same cursor. After the exhausted pass above it starts over, finds
    // the two a children in turn, then reports invalid.
    EXPECT_TRUE(root.nextChildNamed("a").isValid());
    EXPECT_TRUE(root.nextChildNamed("a").isValid());
    EXPECT_FALSE(root.nextChildNamed("a").isValid());
    root.nextChild();
    // rewindChildren resets the cursor wherever the nextChild call above left it, so the next call
    // yields the first child, a.
    root.rewindChildren();
    EXPECT_EQ("a", root.nextChild().getName());
    // Building from a parent and a name finds that child. getText is empty for a child with no
    // text, and an unknown name gives an invalid element.
    FB_XmlElement b(root, "b");
    EXPECT_EQ("hi", b.getText());
    EXPECT_EQ("", FB_XmlElement(root, "a").getText());
    EXPECT_FALSE(FB_XmlElement(root, "none").isValid());
}

// Each read returns 0 and stores the value on success. On failure it returns 1 and leaves the
// variable untouched, which the sentinel values 5, 9 and "keep" detect.
TEST_F(XmlTest, AttributeReadsAreStrict)
{
    FB_XmlDocument doc(write("b.xml", "<r i='42' neg=' -7 ' half='1.5' word='abc' big='99999999999' d='2.5e3' "
                                      "huge='1e300' t='true' f='false' yes='yes' empty=''/>"));
    ASSERT_TRUE(doc.isLoaded());
    FB_XmlElement r(doc);
    struct IntCase {
        const char* name;
        int32_t result, value;
    } ints[] = {{"i", 0, 42},     {"neg", 0, -7},  {"half", 1, 5}, {"word", 1, 5},
                {"big", 1, 5},    {"missing", 1, 5}, {"empty", 1, 5}};
    for (const IntCase& c : ints) {
        // Spaces around a number are accepted (" -7 "). A fraction, a word, a value beyond
        // int32_t, a missing attribute and an empty one all fail and keep 5.
        int32_t v = 5;
        EXPECT_EQ(c.result, r.getIntAttribute(c.name, v)) << c.name;
        EXPECT_EQ(c.value, v) << c.name;
    }
    struct FloatCase {
        const char* name;
        int32_t doubleResult, floatResult;
        double value;
    } floats[] = {{"d", 0, 0, 2500}, {"half", 0, 0, 1.5}, {"word", 1, 1, 9}, {"huge", 0, 1, 1e300}};
    for (const FloatCase& c : floats) {
        double d = 9;
        float f = 9;
        EXPECT_EQ(c.doubleResult, r.getDoubleAttribute(c.name, d)) << c.name;
        EXPECT_EQ(c.floatResult, r.getFloatAttribute(c.name, f)) << c.name;
        EXPECT_EQ(c.value, d) << c.name;
        // On success the float holds the expected value narrowed to float; on failure it holds the
        // sentinel 9.
        EXPECT_EQ(c.floatResult == 0 ? static_cast<float>(c.value) : 9.0f, f) << c.name;
    }
    struct BoolCase {
        const char* name;
        int32_t result;
        bool start, value;
    } bools[] = {{"t", 0, false, true}, {"f", 0, true, false}, {"yes", 0, true, true}, {"yes", 0, false, false},
                 {"missing", 1, true, true}};
    for (const BoolCase& c : bools) {
        bool v = c.start;
        EXPECT_EQ(c.result, r.getBoolAttribute(c.name, v)) << c.name;
        EXPECT_EQ(c.value, v) << c.name;
    }
    std::string s = "keep";
    EXPECT_EQ(1, r.getStringAttribute("missing", s));
    EXPECT_EQ("keep", s);
    EXPECT_EQ(0, r.getStringAttribute("word", s));
    EXPECT_EQ("abc", s);
}

TEST_F(XmlTest, BuiltDocumentSavesAndReadsBack)
{
    FB_XmlDocument doc;
    EXPECT_FALSE(doc.isLoaded());
    EXPECT_FALSE(FB_XmlElement(doc).isValid());
    // LinkEndChild hands ownership of the new element to the TiXmlDocument, which then holds the
    // root.
    doc.getDocument()->LinkEndChild(new TiXmlElement("settings"));
    FB_XmlElement root(doc);
    ASSERT_TRUE(root.isValid());
    root.setIntAttribute("count", -3);
    root.setStringAttribute("name", "a & b");
    root.setDoubleAttribute("scale", 0.5);
    root.setBoolAttribute("on", true);
    root.setIntAttribute("gone", 1);
    root.removeAttribute("gone");
    FB_XmlElement child("note");
    child.addText("hello");
    root.addChild(child);
    EXPECT_FALSE(child.isValid()); // handed to the parent; its destructor deletes nothing

    std::string path = folder.file("saved.xml");
    // The file already holds "old", so save must overwrite it rather than append.
    write("saved.xml", "old");
    ASSERT_TRUE(doc.save(path));
    FB_XmlDocument back(path);
    ASSERT_TRUE(back.isLoaded());
    FB_XmlElement r(back);
    int32_t count = 0;
    std::string name;
    double scale = 0;
    bool on = false;
    EXPECT_EQ(0, r.getIntAttribute("count", count));
    EXPECT_EQ(0, r.getStringAttribute("name", name));
    EXPECT_EQ(0, r.getDoubleAttribute("scale", scale));
    EXPECT_EQ(0, r.getBoolAttribute("on", on));
    // The removed attribute fails with 1, and count keeps the -3 read earlier. That is why the
    // value checks come after this line.
    EXPECT_EQ(1, r.getIntAttribute("gone", count));
    EXPECT_EQ(-3, count);
    EXPECT_EQ("a & b", name);
    EXPECT_EQ(0.5, scale);
    EXPECT_TRUE(on);
    EXPECT_EQ("hello", FB_XmlElement(r, "note").getText());

    // A folder that does not exist: the save fails and nothing is left behind.
    EXPECT_EQ(0u, read(path).find("<settings")); // the old text was replaced whole
    EXPECT_FALSE(doc.save(folder.file("no/such.xml")));
}

TEST_F(XmlTest, ReplaceAndClearRemoveChildrenAndAttributes)
{
    // A standalone element with no document; its children and attributes live only in this tree.
    FB_XmlElement root("r");
    root.setIntAttribute("a", 1);
    root.setIntAttribute("b", 2);
    FB_XmlElement first("first");
    root.addChild(first);
    FB_XmlElement second("second");
    // replaceChildren drops "first", so a walk finds only "second".
    root.replaceChildren(second);
    EXPECT_EQ("second", root.nextChild().getName());
    EXPECT_FALSE(root.nextChild().isValid());

    // An element already in the tree cannot be linked a second time.
    FB_XmlElement inTree(root, "second");
    root.addChild(inTree);
    EXPECT_TRUE(inTree.isValid());
    EXPECT_EQ("second", root.nextChild().getName());
    EXPECT_FALSE(root.nextChild().isValid());

    // clear removes both the children and the attributes, so each read below returns 1.
    root.clear();
    EXPECT_FALSE(root.nextChild().isValid());
    int32_t v = 0;
    EXPECT_EQ(1, root.getIntAttribute("a", v));
    EXPECT_EQ(1, root.getIntAttribute("b", v));
}

TEST_F(XmlTest, HostileFilesAreNotLoaded)
{
    struct Case {
        const char* name;
        std::string text;
        bool loaded;
    } cases[] = {
        {"malformed", "<r><a></r>", false},
        {"empty", "", false},
        {"deep nesting", std::string(5000, '\0'), false},
        {"deep but within the limit", "", true},
        {"brackets in comments, CDATA and values do not nest", "", true},
    };
    // 5000 nested opening tags with no closing tags; the file must be rejected.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    cases[2].text = deep;
    // Exactly MAX_DEPTH levels, each opened and closed. The file loads, so the limit itself counts
    // as allowed.
    std::string fine;
    for (int i = 0; i < FB_XmlDocument::MAX_DEPTH; ++i)
        fine += "<a>";
    for (int i = 0; i < FB_XmlDocument::MAX_DEPTH; ++i)
        fine += "</a>";
    cases[3].text = fine;
    // 400 repeats of '<' inside a comment, a CDATA section and a quoted value. Loading proves that
    // none of them counts as nesting.
    std::string noisy = "<r>";
    for (int i = 0; i < 400; ++i)
        noisy += "<!-- <a> --><![CDATA[<b>]]><c v='<d>'/>";
    cases[4].text = noisy + "</r>";
    // Every case reuses h.xml, which write overwrites each time.
    for (const Case& c : cases) {
        FB_XmlDocument doc(write("h.xml", c.text));
        EXPECT_EQ(c.loaded, doc.isLoaded()) << c.name;
    }
    FB_XmlDocument missing(folder.file("missing.xml"));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_FALSE(FB_XmlElement(missing).isValid());

    // A named pipe is refused at once instead of holding the reader in its open.
    ASSERT_EQ(0, mkfifo(folder.file("pipe.xml").c_str(), 0600));
    // If the load hangs, SIGALRM's default action ends the process after 20 seconds, turning a
    // stall into a failure. alarm(0) then cancels the alarm.
    alarm(20);
    FB_XmlDocument pipe(folder.file("pipe.xml"));
    alarm(0);
    EXPECT_FALSE(pipe.isLoaded());
}
