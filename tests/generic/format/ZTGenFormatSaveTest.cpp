// The generic save document: reading the header, its failures, and writing it back.
#include <gtest/gtest.h>

#include "generic/format/XmlFixture.h"
#include "generic/format/ZTGenFormatSave.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Reads save documents into a fresh object, checks the fields and the first error, and writes a
// filled object to XML and back. read() keeps the object in the fixture so that its fields can be
// examined after a failure too. The reader goes through header, time, flags and code in that order
// and stores each element's values before it looks for the next. These elements are required,
// while their attributes may be absent. Calling fromXML with a null node is a special case that
// succeeds and changes nothing.
class ZTGenFormatSaveTest : public AutoreleaseFixture {
protected:
    // Reads the text into a fresh save; the error text, or "" on success.
    std::string read(const std::string& text)
    {
        save = ZTGenFormatSave::create();
        return readXml(save.get(), text);
    }

    // Owns the object of the latest read(); the next call replaces it, so a string that must
    // outlive it needs its own retain.
    engine::RefPtr<ZTGenFormatSave> save;
};

TEST_F(ZTGenFormatSaveTest, ReadsTheHeader)
{
    EXPECT_EQ(read(R"(<ssavn:save xmlns:ssavn="x"><header>
        <time firstSave="2024-01-01T10:00:00Z" lastSave="2024-01-02T11:00:00Z" total="75"/>
        <flags solved="true"/>
        <code familyRef="Kel" variantRef="Std" memberRef="m" serial="0042"/>
      </header><data/></ssavn:save>)"),
              "");
    EXPECT_EQ(textOf(save->getFirstSave()), "2024-01-01T10:00:00Z");
    EXPECT_EQ(textOf(save->getLastSave()), "2024-01-02T11:00:00Z");
    EXPECT_EQ(save->getTotal(), 75);
    EXPECT_TRUE(save->getSolved());
    EXPECT_EQ(textOf(save->getFamilyRef()), "Kel");
    EXPECT_EQ(textOf(save->getVariantRef()), "Std");
    EXPECT_EQ(textOf(save->getMemberRef()), "m");
    EXPECT_EQ(textOf(save->getSerial()), "0042");
}

TEST_F(ZTGenFormatSaveTest, AbsentAttributesReadAsEmptyZeroAndFalse)
{
    // Absent attributes are no error as long as the three elements are there. Strings then compare
    // as empty, total is 0 and solved is false.
    EXPECT_EQ(read("<s><header><time/><flags/><code/></header></s>"), "");
    for (engine::String* text : {save->getFirstSave(), save->getLastSave(), save->getFamilyRef(),
                                 save->getVariantRef(), save->getMemberRef(), save->getSerial()})
        EXPECT_EQ(textOf(text), "");
    EXPECT_EQ(save->getTotal(), 0);
    EXPECT_FALSE(save->getSolved());
}

TEST_F(ZTGenFormatSaveTest, NoSaveSucceedsAndChangesNothing)
{
    save = ZTGenFormatSave::create();
    // A marker value: if the read below reset its fields, this 9 would be gone.
    save->setTotal(9);
    // A default-constructed xml_node is pugixml's null node and stands for having no save at all,
    // which differs from a save element without a header.
    engine::Result read = save->fromXML(pugi::xml_node());
    EXPECT_TRUE(read);
    EXPECT_EQ(read.message(), "");
    EXPECT_EQ(save->getTotal(), 9);
    // Strings are null until a read or a setter fills them.
    EXPECT_EQ(save->getSerial(), nullptr);
}

TEST_F(ZTGenFormatSaveTest, FirstMissingElementIsNamedAndEarlierFieldsStay)
{
    // The totals show how far each read got: with flags missing, the 4 from time is already
    // stored, and with code missing, solved is stored as well.
    struct Case {
        const char* text;
        const char* error;
        int total;
        bool solved;
    } cases[] = {
        {"<s/>", "generic/format/ZTGenFormatSave::fromXML: header empty", 0, false},
        {"<s><header/></s>", "generic/format/ZTGenFormatSave::fromXML: time empty", 0, false},
        {"<s><header><time total='4'/></header></s>", "generic/format/ZTGenFormatSave::fromXML: flags empty", 4, false},
        {"<s><header><time total='4'/><flags solved='1'/></header></s>",
         "generic/format/ZTGenFormatSave::fromXML: code empty", 4, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(read(c.text), c.error) << c.text;
        EXPECT_EQ(save->getTotal(), c.total) << c.text;
        EXPECT_EQ(save->getSolved(), c.solved) << c.text;
    }
}

TEST_F(ZTGenFormatSaveTest, SolvedFollowsTheFirstCharacter)
{
    // The value is true if it starts with 1, t, T, y or Y, the rule pugixml's as_bool uses.
    // Nothing is trimmed, so the leading space in the last case makes it false.
    struct Case {
        const char* value;
        bool solved;
    } cases[] = {{"1", true},      {"t", true},  {"True", true}, {"yes", true}, {"Y", true},
                 {"false", false}, {"0", false}, {"", false},    {"no", false}, {" true", false}};
    for (auto& c : cases) {
        std::string text = std::string("<s><header><time/><flags solved='") + c.value + "'/><code/></header></s>";
        // The assertion ends the test on a failed read, as the solved flag would then say nothing
        // about the value.
        ASSERT_EQ(read(text), "");
        EXPECT_EQ(save->getSolved(), c.solved) << c.value;
    }
}

TEST_F(ZTGenFormatSaveTest, WritesEveryFieldInOrderAndReadsBackTheSame)
{
    ZTGenFormatSave* written = ZTGenFormatSave::create();
    written->setFirstSave(engine::String::create("2024-01-01T10:00:00Z"));
    written->setLastSave(engine::String::create("2024-01-02T11:00:00Z"));
    written->setSerial(engine::String::create("0042"));
    // The characters & and < need escaping in an attribute; the > may stay as it is, as the
    // expected text shows.
    written->setFamilyRef(engine::String::create("Kel & <Co>"));
    written->setTotal(-3);
    written->setSolved(true);
    pugi::xml_document document;
    EXPECT_TRUE(written->toXML(document.append_child("ssavn:save")));
    // variantRef and memberRef were not set and still appear, as blank attributes, and an empty
    // data element follows the header.
    EXPECT_EQ(printXml(document.first_child()),
              "<ssavn:save><header>"
              R"(<time firstSave="2024-01-01T10:00:00Z" lastSave="2024-01-02T11:00:00Z" total="-3"/>)"
              R"(<flags solved="true"/>)"
              R"(<code familyRef="Kel &amp; &lt;Co>" variantRef="" memberRef="" serial="0042"/>)"
              "</header><data/></ssavn:save>");

    // The printed text is parsed anew instead of passing the node on, so the escaping has to
    // survive the round trip too.
    ASSERT_EQ(read(printXml(document.first_child())), "");
    EXPECT_EQ(textOf(save->getFirstSave()), textOf(written->getFirstSave()));
    EXPECT_EQ(textOf(save->getLastSave()), textOf(written->getLastSave()));
    EXPECT_EQ(textOf(save->getFamilyRef()), textOf(written->getFamilyRef()));
    EXPECT_EQ(textOf(save->getVariantRef()), "");
    EXPECT_EQ(textOf(save->getSerial()), "0042");
    EXPECT_EQ(save->getTotal(), -3);
    EXPECT_TRUE(save->getSolved());
}

TEST_F(ZTGenFormatSaveTest, SetterKeepsTheStringItAlreadyHolds)
{
    save = ZTGenFormatSave::create();
    engine::String* serial = engine::String::create("7");
    save->setSerial(serial);
    // Taken after the first set, so it includes the save's own hold. The checks compare with this
    // number because the autorelease pool may hold the string as well.
    unsigned held = serial->retainCount();
    save->setSerial(serial);
    EXPECT_EQ(serial->retainCount(), held);
    save->setSerial(engine::String::create("8"));
    // Replacing the string gives back exactly the one hold the save had on it.
    EXPECT_EQ(serial->retainCount(), held - 1);
    EXPECT_EQ(textOf(save->getSerial()), "8");
}

}  // namespace
