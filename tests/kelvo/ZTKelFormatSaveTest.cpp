// The bridges save: the built bridges after the generic header, and writing them back.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/format/XmlFixture.h"
#include "generic/host/ZTAppUtils.h"
#include "kelvo/ZTKelFormatSave.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Reads saves built as text and saves written by toXML, and checks the bridge list, the header
// values and the error text. The fixture's read puts the solved flag in the %s place of this
// header and passes the text to readText, which parses it into a new save object. The last test
// closes the circle: it fills a save, prints it, compares the XML and reads that text back into a
// second object.
const char* const header = R"(<header><time firstSave="a" lastSave="b" total="30"/><flags solved="%s"/>)"
                           R"(<code familyRef="" variantRef="" memberRef="" serial="7"/></header>)";

class ZTKelFormatSaveTest : public AutoreleaseFixture {
protected:
    // Reads a save of the header (solved or not) and the given data element; "" on success.
    std::string read(bool solved, const std::string& dataElement)
    {
        std::string text = "<ssavn:save>" + std::string(header) + dataElement + "</ssavn:save>";
        // A plain text replacement of the two characters by the flag word; the header does not
        // serve as a printf format.
        text.replace(text.find("%s"), 2, solved ? "true" : "false");
        return readText(text);
    }
    std::string readText(const std::string& text)
    {
        save = ZTKelFormatSave::create();
        return readXml(save.get(), text);
    }
    std::string solution() const { return ZTAppUtils::arrayComponentsJoinedByString(save->getSolution(), "|")->text(); }

    engine::RefPtr<ZTKelFormatSave> save;
};

TEST_F(ZTKelFormatSaveTest, ReadsTheBuiltBridges)
{
    // The double and the trailing blank add no tokens, so the list holds two triples.
    EXPECT_EQ(read(false, "<data><solution>0 1 2  1 3 1 </solution></data>"), "");
    EXPECT_EQ(solution(), "0|1|2|1|3|1");
    EXPECT_EQ(save->getTotal(), 30);
    EXPECT_EQ(textOf(save->getSerial()), "7");
}

TEST_F(ZTKelFormatSaveTest, FailuresNameTheMissingPartAfterTheHeaderWasRead)
{
    struct Case {
        bool solved;
        const char* data;
        const char* error;
    } cases[] = {
        {false, "", "kelvo/ZTKelFormatSave::fromXML: data empty"},
        {true, "<data/>", "kelvo/ZTKelFormatSave::fromXML: solution empty"},
        {false, "<data><empty/></data>", "kelvo/ZTKelFormatSave::fromXML: solution empty"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(read(c.solved, c.data), c.error) << c.data;
        // The header is read before the data, so its flag and total hold even when the bridges are
        // missing. A solved save without a solution fails just like an unsolved one.
        EXPECT_EQ(save->getSolved(), c.solved) << c.data;
        EXPECT_EQ(save->getTotal(), 30) << c.data;
        EXPECT_EQ(save->getSolution()->count(), 0) << c.data;
    }
    // Here the header itself fails at its missing time, so the complete solution behind it is not
    // taken.
    EXPECT_EQ(readText("<s><header/><data><solution>1 2 1</solution></data></s>"),
              "generic/format/ZTGenFormatSave::fromXML: time empty");
    EXPECT_EQ(save->getSolution()->count(), 0);
}

TEST_F(ZTKelFormatSaveTest, NoSaveSucceeds)
{
    save = ZTKelFormatSave::create();
    // A null node means there is no save at all and counts as success, while a save with a missing
    // part is an error.
    engine::Result read = save->fromXML(pugi::xml_node());
    EXPECT_TRUE(read);
    EXPECT_EQ(read.message(), "");
}

TEST_F(ZTKelFormatSaveTest, WritesTheBridgesUnlessSolvedAndReadsBackTheSame)
{
    struct Case {
        bool solved;
        std::vector<int> bridges;
        // The text expected right after the header. A solved save drops its bridges, so 0, 1, 2
        // turn into an empty data element.
        const char* data;
        const char* error;
    } cases[] = {
        {false, {0, 1, 2, 1, 3, 1}, "<data><solution>0 1 2 1 3 1</solution></data>", ""},
        {false, {}, "<data><solution></solution></data>", ""},
        {true, {0, 1, 2}, "<data/>", "kelvo/ZTKelFormatSave::fromXML: solution empty"},
    };
    for (auto& c : cases) {
        // This object and the fixture's save are separate, so the comparison at the end is between
        // two lists and not of one list with itself.
        ZTKelFormatSave* written = ZTKelFormatSave::create();
        written->setSolved(c.solved);
        written->setTotal(12);
        for (int value : c.bridges)
            written->getSolution()->addObject(engine::Integer::create(value));
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("ssavn:save");
        EXPECT_TRUE(written->toXML(root));
        std::string text = printXml(root);
        // Both neighbouring tags are part of the searched text, so nothing may stand between
        // header and data or after the data.
        EXPECT_NE(text.find(std::string("</header>") + c.data + "</ssavn:save>"), std::string::npos) << text;

        // In the solved case reading back ends with the solution error, yet the flag and the total
        // of 12 have arrived by then.
        EXPECT_EQ(readText(text), c.error) << text;
        EXPECT_EQ(save->getSolved(), c.solved);
        EXPECT_EQ(save->getTotal(), 12);
        EXPECT_EQ(solution(), c.solved ? "" : ZTAppUtils::arrayComponentsJoinedByString(written->getSolution(), "|")->text());
    }
}

}  // namespace
