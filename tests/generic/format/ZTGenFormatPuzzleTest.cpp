// The puzzle file's root reader and header: identity, version, code, properties, difficulty.
#include <gtest/gtest.h>

#include "generic/format/XmlFixture.h"
#include "generic/format/ZTGenFormatDifficulty.h"
#include "generic/format/ZTGenFormatPuzzle.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Runs whole puzzle texts through the root reader and looks at the header it fills. read() makes a
// new reader, stores it in the fixture and returns the error text, so a test can inspect the
// header after success and after failure alike. The header takes its parts in a fixed order:
// format version, then code, then the properties that supply name and difficulty. A failure stops
// that chain, leaving earlier parts filled and later ones untouched. Two tests call fromXML
// directly, to look at the bare result or to read twice into the same object.
class ZTGenFormatPuzzleTest : public AutoreleaseFixture {
protected:
    // Reads the text with a fresh root reader; the error text, or "" on success.
    std::string read(const char* text)
    {
        // A new reader per call keeps values of an earlier text from showing up in the next check,
        // which the tests that loop over cases rely on.
        puzzle = ZTGenFormatPuzzle::create();
        return readXml(puzzle.get(), text);
    }

    // Owns the reader of the latest read(), so header pointers taken from it are good until the
    // next call replaces it.
    engine::RefPtr<ZTGenFormatPuzzle> puzzle;
};

TEST_F(ZTGenFormatPuzzleTest, ReadsEveryHeaderFieldAsStored)
{
    // Texts are kept exactly: the spaces around g-1 and the leading zeros of 0042 survive. Numbers
    // are lenient: minor x becomes 0 and 99999999999 is capped at 2147483647.
    EXPECT_EQ(read(R"(<puzzle><header>
        <guid> g-1 </guid><serialNumber>0042</serialNumber><builderVersion>3.1</builderVersion>
        <creationDate>2020-01-02</creationDate>
        <formatVersion major="2" minor="x"/>
        <code family="Kel" variant="Std" model="M1"/>
        <properties>
          <numeric name="difficulty" value="5"/><numeric name="size" value="99999999999"/>
          <text name="name">Morning Tide</text><text name="author">A. B.</text>
        </properties>
      </header></puzzle>)"),
              "");
    ZTGenFormatHeader* header = puzzle->getHeader();
    EXPECT_EQ(textOf(header->getGuid()), " g-1 ");
    EXPECT_EQ(textOf(header->getSerialNumber()), "0042");
    EXPECT_EQ(textOf(header->getBuilderVersion()), "3.1");
    EXPECT_EQ(textOf(header->getCreationDate()), "2020-01-02");
    EXPECT_EQ(header->getFormatVersion()->getMajor(), 2);
    EXPECT_EQ(header->getFormatVersion()->getMinor(), 0);
    EXPECT_EQ(textOf(header->getCode()->getFamily()), "Kel");
    EXPECT_EQ(textOf(header->getCode()->getVariant()), "Std");
    EXPECT_EQ(textOf(header->getCode()->getModel()), "M1");
    // The name has no element of its own in the header; it comes from the text property called
    // name, just as the difficulty comes from the numeric one.
    EXPECT_EQ(textOf(header->getName()), "Morning Tide");
    EXPECT_EQ(header->getDifficulty(), 5);
    EXPECT_EQ(textOf(header->getDifficultyName()), "Medium plus");
    engine::Dictionary* properties = header->getProperties();
    // Numeric and text properties share one dictionary, two of each here, so a caller has to know
    // which type to cast an entry to.
    EXPECT_EQ(properties->count(), 4);
    EXPECT_EQ(static_cast<engine::Integer*>(properties->objectForKey("difficulty"))->value(), 5);
    EXPECT_EQ(static_cast<engine::Integer*>(properties->objectForKey("size"))->value(), 2147483647);
    EXPECT_EQ(textOf(static_cast<engine::String*>(properties->objectForKey("author"))), "A. B.");
    // A puzzle without a data element is no error; getData() is then null and must be checked
    // before use.
    EXPECT_EQ(puzzle->getData(), nullptr);
}

TEST_F(ZTGenFormatPuzzleTest, OptionalPartsReadAsEmpty)
{
    // The root element may have another name, here any. The version and code attributes must be
    // present but may be blank, while the other header elements may be left out.
    EXPECT_EQ(read(R"(<any><header><formatVersion major="1" minor="0"/><code family="" variant="" model=""/>
                      </header></any>)"),
              "");
    ZTGenFormatHeader* header = puzzle->getHeader();
    for (engine::String* text : {header->getGuid(), header->getSerialNumber(), header->getBuilderVersion(),
                                 header->getCreationDate(), header->getName(), header->getCode()->getFamily()})
        EXPECT_EQ(textOf(text), "");
    EXPECT_EQ(header->getDifficulty(), 0);
    EXPECT_EQ(header->getProperties()->count(), 0);
}

TEST_F(ZTGenFormatPuzzleTest, FirstMissingElementOrAttributeIsNamed)
{
    // The cases combine these two valid pieces so that each text lacks a single thing. Leaving out
    // the whole formatVersion element gives the same error as leaving out its major attribute, and
    // likewise code reports family. Names are case-sensitive: Header does not count as header.
    const char* code = R"(<code family="f" variant="v" model="m"/>)";
    const char* version = R"(<formatVersion major="1" minor="2"/>)";
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"<p/>", "generic/format/ZTGenFormatPuzzle::fromXML: header empty"},
        {"<p><Header/></p>", "generic/format/ZTGenFormatPuzzle::fromXML: header empty"},
        {std::string("<p><header>") + code + "</header></p>", "generic/format/ZTGenFormatVersion::fromXML: major empty"},
        {std::string(R"(<p><header><formatVersion major="1"/>)") + code + "</header></p>",
         "generic/format/ZTGenFormatVersion::fromXML: minor empty"},
        {std::string("<p><header>") + version + "</header></p>", "generic/format/ZTGenFormatCode::fromXML: family empty"},
        {std::string("<p><header>") + version + R"(<code family="f" model="m"/></header></p>)",
         "generic/format/ZTGenFormatCode::fromXML: variant empty"},
        {std::string("<p><header>") + version + R"(<code family="f" variant="v"/></header></p>)",
         "generic/format/ZTGenFormatCode::fromXML: model empty"},
    };
    for (auto& c : cases)
        EXPECT_EQ(read(c.text.c_str()), c.error) << c.text;
}

TEST_F(ZTGenFormatPuzzleTest, FailureWithoutErrorSlotStillFails)
{
    pugi::xml_document document;
    // Tests the result alone, without asking for its message.
    EXPECT_FALSE(ZTGenFormatPuzzle::create()->fromXML(parseXml(document, "<p/>")));
}

TEST_F(ZTGenFormatPuzzleTest, FieldsReadBeforeAFailureKeepTheirValues)
{
    EXPECT_EQ(read("<p><header><guid>g</guid><formatVersion major='1' minor='1'/></header></p>"),
              "generic/format/ZTGenFormatCode::fromXML: family empty");
    EXPECT_EQ(textOf(puzzle->getHeader()->getGuid()), "g");
    EXPECT_EQ(puzzle->getHeader()->getFormatVersion()->getMajor(), 1);
    // The name is set after the code has been read, so a failure there leaves it null rather than
    // an empty string.
    EXPECT_EQ(puzzle->getHeader()->getName(), nullptr);
}

TEST_F(ZTGenFormatPuzzleTest, DuplicatePropertiesFirstDifficultyLastEntryTextOverNumber)
{
    // The two difficulty entries are resolved differently on purpose of the checks below: the
    // header's own value is the first, 2, while the dictionary keeps the last, 6. For rank the
    // text wins although the number follows it in the file, so file order does not decide between
    // the two kinds.
    EXPECT_EQ(read(R"(<p><header><formatVersion major="1" minor="0"/><code family="" variant="" model=""/>
        <properties><numeric name="difficulty" value="2"/><numeric name="difficulty" value="6"/>
          <text name="rank">high</text><numeric name="rank" value="3"/><numeric value="8"/></properties>
        <properties><text name="name">second block</text></properties>
      </header></p>)"),
              "");
    ZTGenFormatHeader* header = puzzle->getHeader();
    EXPECT_EQ(header->getDifficulty(), 2);
    EXPECT_EQ(static_cast<engine::Integer*>(header->getProperties()->objectForKey("difficulty"))->value(), 6);
    // A dynamic_cast, since the entry could be of either type: had the number won, this would give
    // null instead of a wrongly typed pointer.
    EXPECT_EQ(textOf(dynamic_cast<engine::String*>(header->getProperties()->objectForKey("rank"))), "high");
    EXPECT_EQ(static_cast<engine::Integer*>(header->getProperties()->objectForKey(""))->value(), 8);
    // The name stands in the second properties element, so reading must not end with the first
    // one.
    EXPECT_EQ(textOf(header->getName()), "second block");
}

TEST_F(ZTGenFormatPuzzleTest, CodeFailureLeavesAllThreeFieldsUnchanged)
{
    pugi::xml_document document;
    ZTGenFormatCode* code = ZTGenFormatCode::create();
    ASSERT_TRUE(code->fromXML(parseXml(document, R"(<code family="a" variant="b" model="c"/>)")));
    // Family x is present and comes before the missing variant, yet the old a stays: the three
    // attributes are checked before one of them is stored. The header as a whole behaves
    // differently and keeps what it read before a failure.
    engine::Result read = code->fromXML(parseXml(document, R"(<code family="x" model="z"/>)"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message(), "generic/format/ZTGenFormatCode::fromXML: variant empty");
    EXPECT_EQ(textOf(code->getFamily()) + textOf(code->getVariant()) + textOf(code->getModel()), "abc");
}

TEST_F(ZTGenFormatPuzzleTest, DifficultyNamesOnlyForLevelsOneToSeven)
{
    // Levels 1 to 7 have a name. Outside that range, with 0, 8 and -1 as the edges tried, the name
    // is empty, while the difficulty itself is no reason for the read to fail.
    struct Case {
        const char* value;
        const char* name;
    } cases[] = {{"0", ""}, {"8", ""}, {"-1", ""}, {"1", "Ultra easy"}, {"5", "Medium plus"}, {"7", "Very hard"}};
    for (auto& c : cases) {
        std::string text = std::string(R"(<p><header><formatVersion major="1" minor="0"/>)") +
                           R"(<code family="" variant="" model=""/><properties><numeric name="difficulty" value=")" +
                           c.value + R"("/></properties></header></p>)";
        ASSERT_EQ(read(text.c_str()), "");
        EXPECT_EQ(textOf(puzzle->getHeader()->getDifficultyName()), c.name) << c.value;
    }
    // The list has eight entries so that a level can serve as its index. Entry 0 is a text of its
    // own, which getDifficultyName() does not return for level 0.
    EXPECT_EQ(ZTGenFormatDifficulty::getNames()->count(), 8);
    EXPECT_EQ(textOf(static_cast<engine::String*>(ZTGenFormatDifficulty::getNames()->objectAtIndex(0))),
              "Not available");
}

}  // namespace
