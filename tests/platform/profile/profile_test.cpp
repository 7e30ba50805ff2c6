/*
 * Checks the profile functions against INI files on a temporary drive. Store puts raw bytes into
 * quelbin.ini from the host side, the functions read or write it under its DOS path, and Stored
 * gives the bytes back, so line ends and blank lines count in the comparison. The fixture is built
 * anew for each test, so a test that stores nothing meets an absent file.
 */
#include "platform/profile/profile.h"

#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kIni = "c:\\quelbin\\quelbin.ini";

class Profile : public testing::Test {
protected:
    std::string Read(const char* section, const char* key, const char* def = "dflt", int size = 256)
    {
        // A returned count larger than the text written would pull the NUL or the '#' filler into
        // the result and fail the comparison.
        std::string buffer(static_cast<std::size_t>(size > 0 ? size : 1), '#');
        const int n = GetPrivateProfileString(section, key, def, buffer.data(), size, kIni);
        return n >= 0 ? buffer.substr(0, static_cast<std::size_t>(n)) : "<error>";
    }
    void Store(const std::string& content) { drive.AddFile('c', "quelbin/quelbin.ini", content); }
    std::string Stored() const { return fixtures::TempDrive::ReadHostFile(drive.Host('c', "quelbin/quelbin.ini")); }

    fixtures::TempDrive drive{"c"};
};

TEST_F(Profile, LookupIgnoresCaseTrimsUnquotesAndTakesTheFirstMatch)
{
    Store("; settings\r\n"
          "[Other]\r\n"
          "StartDir=wrong\r\n"
          "  [ quelbin ]  \r\n"
          "  StartDir  =  c:\\apps , d:\\   \r\n"
          "startdir=second\r\n"
          "Quoted=\"  padded  \"\r\n"
          "Half=\"open\r\n"
          "Empty=\r\n"
          "no equals sign here\r\n"
          "[QUELBIN]\n"
          "Later=only in the duplicate section\n");
    struct Case { const char* key; const char* expected; };
    // StartDir under [Other] must not answer. Blanks around the comma stay while those at the ends
    // go. A pair of quotes is removed and protects the blanks inside; a single quote is plain
    // text. An empty value counts as found and doesn't give the default.
    const Case cases[] = {
        {"STARTDIR", "c:\\apps , d:\\"},
        {"quoted", "  padded  "},
        {"Half", "\"open"},
        {"Empty", ""},
        {"no equals sign here", "dflt"},
        {"Later", "dflt"},  // a duplicate section is never reached
        {"Missing", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read("Quelbin", c.key), c.expected) << c.key;
    EXPECT_EQ(Read("Nowhere", "StartDir"), "dflt");
}

TEST_F(Profile, MissingFileGivesDefaultsAndValuesAreCutToTheBuffer)
{
    EXPECT_EQ(Read("Quelbin", "StartDir", "c:\\quelbin"), "c:\\quelbin");
    EXPECT_EQ(Read("Quelbin", "StartDir", "trailing   "), "trailing");
    EXPECT_EQ(GetPrivateProfileInt("Quelbin", "PrintSize", 10, kIni), 10);

    Store("[Quelbin]\r\nLong=" + std::string(300, 'x') + "\r\n");
    // A size of 256 holds 255 characters and the NUL; a size of 1 holds the NUL alone.
    EXPECT_EQ(Read("Quelbin", "Long", "", 256), std::string(255, 'x'));
    EXPECT_EQ(Read("Quelbin", "Long", "", 1), "");
}

TEST_F(Profile, IntegersAreParsedAsTheProfileFunctionsDo)
{
    Store("[Quelbin]\r\nA=42\r\nB=  -7\r\nC=12abc\r\nD=abc\r\nE=\r\nF=+5\r\n");
    struct Case { const char* key; int expected; };
    // Parsing stops at the first character that is no digit, so 12abc gives 12 and abc gives 0.
    // The default of 77 is for a missing key such as H, not for a value without digits.
    const Case cases[] = {
        {"A", 42}, {"B", -7}, {"C", 12}, {"D", 0}, {"E", 0}, {"F", 5}, {"H", 77},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("quelbin", c.key, 77, kIni), c.expected) << c.key;
}

TEST_F(Profile, WritesReplaceInPlaceAndKeepEveryOtherLine)
{
    Store("; keep me\r\n[Quelbin]\r\nEnableColors=1\r\nShowInformation=1\r\n\r\n[Other]\r\nx=y\r\n");
    EXPECT_NE(WritePrivateProfileString("Quelbin", "enablecolors", "0", kIni), 0);
    EXPECT_NE(WritePrivateProfileString("Quelbin", "ShowTrashcan", "1", kIni), 0);
    EXPECT_NE(WritePrivateProfileString("New", "Key", "v", kIni), 0);
    // The replaced line takes the key's spelling from the call. ShowTrashcan goes after the
    // section's last entry, ahead of the blank line, and the new section is set off by a blank
    // line at the end.
    EXPECT_EQ(Stored(),
              "; keep me\r\n[Quelbin]\r\nenablecolors=0\r\nShowInformation=1\r\nShowTrashcan=1\r\n\r\n"
              "[Other]\r\nx=y\r\n\r\n[New]\r\nKey=v\r\n");
    EXPECT_EQ(GetPrivateProfileInt("Quelbin", "EnableColors", 1, kIni), 0);

    // A null value removes the key, a null key the section.
    EXPECT_NE(WritePrivateProfileString("Quelbin", "ShowTrashcan", nullptr, kIni), 0);
    EXPECT_NE(WritePrivateProfileString("Other", nullptr, nullptr, kIni), 0);
    EXPECT_EQ(Stored(), "; keep me\r\n[Quelbin]\r\nenablecolors=0\r\nShowInformation=1\r\n\r\n[New]\r\nKey=v\r\n");
}

TEST_F(Profile, AWriteCreatesTheFileAndSection)
{
    drive.AddDirectory('c', "quelbin");
    EXPECT_NE(WritePrivateProfileString("Quelbin", "ScreenLocation", "1,2,3,4,0", kIni), 0);
    EXPECT_EQ(Stored(), "[Quelbin]\r\nScreenLocation=1,2,3,4,0\r\n");
    EXPECT_EQ(Read("Quelbin", "ScreenLocation"), "1,2,3,4,0");
}

TEST_F(Profile, AWriteThatWouldAddALineIsRefused)
{
    Store("[Quelbin]\r\nStartDir=c:\\\r\n");
    const char* values[] = {"c:\\\r\n[Evil]", "a\nb", "a\rb"};
    for (const char* v : values)
        EXPECT_EQ(WritePrivateProfileString("Quelbin", "StartDir", v, kIni), 0) << v;
    EXPECT_EQ(WritePrivateProfileString("Quelbin", "Key\r\nX", "1", kIni), 0);
    // Written out, A=B=1 would read back as key A with value B=1, and a ] inside a section name
    // would close its header early.
    EXPECT_EQ(WritePrivateProfileString("Quelbin", "A=B", "1", kIni), 0);
    EXPECT_EQ(WritePrivateProfileString("Sec]x", "A", "1", kIni), 0);
    EXPECT_EQ(Stored(), "[Quelbin]\r\nStartDir=c:\\\r\n");
}

TEST_F(Profile, HostileFilesStillAnswer)
{
    std::string junk = "[Quelbin]\r\n";
    junk += std::string(1 << 20, 'k');  // a huge line without "="
    junk += "\r\n";
    // The explicit length of 7 is needed because the text starts with a NUL, where a plain C
    // string would end.
    junk += std::string("\x00\x01\xff=\x7f\r\n", 7);
    junk += "=no key\r\nKey=value\r\n";
    Store(junk);
    EXPECT_EQ(Read("Quelbin", "Key"), "value");
    EXPECT_EQ(Read("Quelbin", "Nope"), "dflt");
}

TEST_F(Profile, ListsOfSectionsAndKeys)
{
    Store("[A]\r\nx=1\r\ny=2\r\n[B]\r\n");
    char buffer[64];
    const int n = GetPrivateProfileString("a", nullptr, "", buffer, sizeof buffer, kIni);
    // Each name ends in a NUL and one more NUL ends the list. The count leaves out that last one:
    // x, NUL, y, NUL gives 4, so n + 1 takes in the whole list.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n) + 1), std::string("x\0y\0\0", 5));
    const int m = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, kIni);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(m) + 1), std::string("A\0B\0\0", 5));
}

TEST_F(Profile, ABareNameLivesInTheWindowsDirectory)
{
    drive.AddFile('c', "windows/win.ini", "[windows]\r\ndevice=Printer,driver,LPT1:\r\n");
    char buffer[80];
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Printer,driver,LPT1:");
}

} // namespace
