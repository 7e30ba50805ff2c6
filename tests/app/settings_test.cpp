// The settings file: every key with its default, read from a file with the
// reading rules of each kind, hostile files, and the write-backs.
#include "app/application.h"

#include "platform/profile/profile.h"
#include "tests/app/program_home.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Gives a colour as "red,green,blue" in decimal, the form the settings file uses, so expected
// values read like the file's lines.
std::string Rgb(COLORREF c)
{
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// Joins the placement in the order of the ScreenLocation line: x, y, width, height, maximized.
std::string Place(const ScreenPlacement& p)
{
    return std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Width) + "," +
           std::to_string(p.Height) + "," + std::to_string(p.Maximized);
}

// Joins the items with a bar instead of a comma, because a quoted item may itself hold a comma:
// "A,B",Cfg gives a,b|cfg, which shows two items and not three.
std::string Items(const TStringArray* list)
{
    std::string joined;
    for (const string& item : *list)
        joined += (joined.empty() ? "" : "|") + item;
    return joined;
}

// Holds the program's temporary home. The tests write the settings file first and construct
// quelbinApp afterwards, since the constructor is what reads the settings.
class Settings : public testing::Test {
protected:
    fixtures::ProgramHome home;
};

// Every field as the defaults give it, for the program in c:\quelbin.
void ExpectDefaults(const quelbinApp& app)
{
    EXPECT_EQ(app.StartDir, "c:\\quelbin");
    // The directory and the log are full paths built below the program's directory, though the
    // file's key holds only a name.
    EXPECT_EQ(app.TrashcanDir, "c:\\quelbin\\trashcan");
    EXPECT_EQ(app.TrashcanLog, "c:\\quelbin\\trashcan\\trashcan.log");
    EXPECT_EQ(app.PrintFont, "Arial");
    EXPECT_EQ(app.PrintSize, 10);
    EXPECT_EQ(app.ScreenFont, "Arial");
    EXPECT_EQ(app.ScreenSize, 8);
    EXPECT_EQ(app.EnableCancel, 1);
    // This list has com and the one for ExtensionsInConfig does not; the two defaults are
    // otherwise alike.
    EXPECT_EQ(Items(app.ExecutableFiles), "dll|exe|drv|vbx|386|scr|com");
    EXPECT_EQ(Items(app.ConfigurationFiles), "ini|cfg");
    EXPECT_EQ(Items(app.ExtensionsInConfig), "dll|exe|drv|vbx|386|scr");
    EXPECT_EQ(Items(app.InternalReference), "display|gdi|kernel|keyboard|shell|user");
    EXPECT_EQ(Rgb(app.DuplicateColor), "255,0,0");
    EXPECT_EQ(Rgb(app.NotReferencedColor), "255,255,0");
    EXPECT_EQ(Rgb(app.NotFoundColor), "0,255,0");
    EXPECT_EQ(Rgb(app.ConfigDefineColor), "0,255,255");
    EXPECT_EQ(Rgb(app.DeletedColor), "255,0,255");
    EXPECT_EQ(Place(app.ScreenLocation), "0,0,0,0,0");
    EXPECT_EQ(app.Enable3D, 1);
    EXPECT_EQ(app.EnableColors, 1);
    EXPECT_EQ(app.ShowInformation, 1);
    EXPECT_EQ(app.ShowControl, 1);
    EXPECT_EQ(app.ShowTrashcan, 0);
    EXPECT_EQ(app.ExceptionDuplicate, 1);
    EXPECT_EQ(app.ExceptionFoundNotRef, 1);
    EXPECT_EQ(app.ExceptionRefNotFound, 1);
    EXPECT_EQ(app.ExceptionConfiguration, 1);
    EXPECT_EQ(app.ExceptionIrregularities, 1);
    EXPECT_EQ(app.ReportOption, 0);
    EXPECT_EQ(app.TrashcanPurge, 120);
    EXPECT_EQ(app.PrintLeftMargin, 250);
}

} // namespace

// Builds the application twice, once with no settings file and once with a file that has only a
// foreign section. Both must give the same defaults.
TEST_F(Settings, WithoutAFileOrWithoutTheSectionEverySettingHasItsDefault)
{
    {
        SCOPED_TRACE("no file");
        quelbinApp app;
        EXPECT_EQ(app.IniPath, "c:\\quelbin\\Quelbin.ini");
        ExpectDefaults(app);
    }
    EXPECT_FALSE(home.IniExists());   // reading made no file

    // These keys are real ones with values that differ from the defaults, so a reader that ignored
    // section names would be caught.
    home.WriteIni("[Other]\r\nStartDir=d:\\\r\nPrintSize=20\r\nReportOption=3\r\nDuplicateColor=1,2,3\r\n");
    SCOPED_TRACE("no section");
    quelbinApp app;
    ExpectDefaults(app);
}

TEST_F(Settings, EveryKeyIsReadFromTheFile)
{
    // Each value differs from its default, so a key that is not read shows up as a failure. The
    // section name is in lower case here and in mixed case elsewhere; both must match.
    home.WriteIni("[quelbin]\r\n"
                  "StartDir=C:\\DOS,D:\\\r\n"
                  "TrashcanDir=Bin\r\n"
                  "PrintFont=Times New Roman\r\n"
                  "PrintSize=12\r\n"
                  "ScreenFont=Courier New\r\n"
                  "ScreenSize=10\r\n"
                  "EnableCancel=0\r\n"
                  "ExecutableFiles=EXE,dll\r\n"
                  "ConfigurationFiles=INI\r\n"
                  "ExtensionsInConfig=DLL\r\n"
                  "InternalReference=Kernel,User\r\n"
                  "DuplicateColor=1,2,3\r\n"
                  "NotReferencedColor=4,5,6\r\n"
                  "NotFoundColor=7,8,9\r\n"
                  "ConfigDefineColor=10,11,12\r\n"
                  "DeletedColor=13,14,15\r\n"
                  "ScreenLocation=40,30,700,500,1\r\n"
                  "Enable3D=0\r\n"
                  "EnableColors=0\r\n"
                  "ShowInformation=0\r\n"
                  "ShowControl=0\r\n"
                  "ShowTrashcan=1\r\n"
                  "ExceptionDuplicate=0\r\n"
                  "ExceptionFoundNotRef=0\r\n"
                  "ExceptionRefNotFound=0\r\n"
                  "ExceptionConfiguration=0\r\n"
                  "ExceptionIrregularities=0\r\n"
                  "ReportOption=4\r\n"
                  "TrashcanPurge=30\r\n"
                  "PrintLeftMargin=500\r\n");
    quelbinApp app;
    // Directories are lower-cased on reading, while the font names below keep their capitals.
    EXPECT_EQ(app.StartDir, "c:\\dos,d:\\");
    EXPECT_EQ(app.TrashcanDir, "c:\\quelbin\\bin");
    // The log has no key in this file; its path follows from TrashcanDir.
    EXPECT_EQ(app.TrashcanLog, "c:\\quelbin\\bin\\trashcan.log");
    EXPECT_EQ(app.PrintFont, "Times New Roman");
    EXPECT_EQ(app.PrintSize, 12);
    EXPECT_EQ(app.ScreenFont, "Courier New");
    EXPECT_EQ(app.ScreenSize, 10);
    EXPECT_EQ(app.EnableCancel, 0);
    EXPECT_EQ(Items(app.ExecutableFiles), "exe|dll");
    EXPECT_EQ(Items(app.ConfigurationFiles), "ini");
    EXPECT_EQ(Items(app.ExtensionsInConfig), "dll");
    EXPECT_EQ(Items(app.InternalReference), "Kernel|User");
    EXPECT_EQ(Rgb(app.DuplicateColor), "1,2,3");
    EXPECT_EQ(Rgb(app.NotReferencedColor), "4,5,6");
    EXPECT_EQ(Rgb(app.NotFoundColor), "7,8,9");
    EXPECT_EQ(Rgb(app.ConfigDefineColor), "10,11,12");
    EXPECT_EQ(Rgb(app.DeletedColor), "13,14,15");
    EXPECT_EQ(Place(app.ScreenLocation), "40,30,700,500,1");
    EXPECT_EQ(app.Enable3D, 0);
    EXPECT_EQ(app.EnableColors, 0);
    EXPECT_EQ(app.ShowInformation, 0);
    EXPECT_EQ(app.ShowControl, 0);
    EXPECT_EQ(app.ShowTrashcan, 1);
    EXPECT_EQ(app.ExceptionDuplicate, 0);
    EXPECT_EQ(app.ExceptionFoundNotRef, 0);
    EXPECT_EQ(app.ExceptionRefNotFound, 0);
    EXPECT_EQ(app.ExceptionConfiguration, 0);
    EXPECT_EQ(app.ExceptionIrregularities, 0);
    EXPECT_EQ(app.ReportOption, 4);
    EXPECT_EQ(app.TrashcanPurge, 30);
    EXPECT_EQ(app.PrintLeftMargin, 500);
    // The list font follows the screen settings.
    LOGFONT font;
    ASSERT_TRUE(app.ListFont->GetObject(font));
    EXPECT_STREQ(font.lfFaceName, "Courier New");
}

TEST_F(Settings, EachKindOfValueFollowsItsReadingRule)
{
    using Field = std::function<std::string(const quelbinApp&)>;
    const Field duplicate = [](const quelbinApp& a) { return Rgb(a.DuplicateColor); };
    const Field configDefine = [](const quelbinApp& a) { return Rgb(a.ConfigDefineColor); };
    const Field place = [](const quelbinApp& a) { return Place(a.ScreenLocation); };
    const Field executables = [](const quelbinApp& a) { return Items(a.ExecutableFiles); };
    const Field configurations = [](const quelbinApp& a) { return Items(a.ConfigurationFiles); };
    const Field internal = [](const quelbinApp& a) { return Items(a.InternalReference); };
    const Field trashcan = [](const quelbinApp& a) { return a.TrashcanDir + " " + a.TrashcanLog; };
    const Field report = [](const quelbinApp& a) { return std::to_string(a.ReportOption); };
    const Field startDir = [](const quelbinApp& a) { return a.StartDir; };
    const Field screenSize = [](const quelbinApp& a) { return std::to_string(a.ScreenSize); };
    const Field printSize = [](const quelbinApp& a) { return std::to_string(a.PrintSize); };

    const std::string longValue = "c:\\" + std::string(297, 'X');
    struct Case {
        std::string line;
        Field field;
        std::string expected;
    };
    const Case cases[] = {
        // Colours: three decimal numbers, blanks skipped, low eight bits kept;
        // any other count of fields gives the default.
        {"DuplicateColor=0, 0, 255", duplicate, "0,0,255"},
        {"DuplicateColor=0,255", duplicate, "255,0,0"},
        {"DuplicateColor=256,0,0", duplicate, "0,0,0"},
        {"DuplicateColor=1,2,3,4", duplicate, "255,0,0"},
        {"DuplicateColor=", duplicate, "255,0,0"},
        {"ConfigDefineColor=-1,12abc,red", configDefine, "255,12,0"},
        {"ConfigDefineColor=4294967296,0,0", configDefine, "255,0,0"},   // a 32-bit long stops at its largest
        // The placement: exactly five numbers, each a signed 16-bit number.
        {"ScreenLocation=10,20,620,440", place, "0,0,0,0,0"},
        {"ScreenLocation=10,20,620,440,0,1", place, "0,0,0,0,0"},
        {"ScreenLocation= 10, -20, 620, 440, 1", place, "10,-20,620,440,1"},
        {"ScreenLocation=70000,0,0,0,0", place, "4464,0,0,0,0"},
        // Font sizes: 1 to 72 points, else the default, as for no number.
        {"ScreenSize=99999999", screenSize, "8"},
        {"ScreenSize=65544", screenSize, "8"},   // not 8 by a 16-bit wrap
        {"ScreenSize=0", screenSize, "8"},
        {"ScreenSize=-12", screenSize, "8"},
        {"ScreenSize=big", screenSize, "8"},
        {"ScreenSize=1", screenSize, "1"},
        {"ScreenSize=72", screenSize, "72"},
        {"ScreenSize=73", screenSize, "8"},
        {"PrintSize=100", printSize, "10"},
        {"PrintSize=72", printSize, "72"},
        // Lists: lower-cased but for the internal modules; quotes group commas.
        {"ExecutableFiles=DLL, Exe", executables, "dll|exe"},
        {"ConfigurationFiles=\"A,B\",Cfg", configurations, "a,b|cfg"},
        {"ConfigurationFiles=", configurations, ""},
        {"InternalReference=GDI,User", internal, "GDI|User"},
        // The trashcan lies below the program's directory.
        {"TrashcanDir=Junk", trashcan, "c:\\quelbin\\junk c:\\quelbin\\junk\\trashcan.log"},
        // The report kind is 0 to 5.
        {"ReportOption=7", report, "0"},
        {"ReportOption=-1", report, "0"},
        {"ReportOption=5", report, "5"},
        {"ReportOption=0", report, "0"},
        // A text counts up to 255 characters, lower-cased where its key says.
        {"StartDir=" + longValue, startDir, text::ToLower(longValue.substr(0, 255))},
        {"StartDir=", startDir, ""},
    };
    for (const Case& c : cases) {
        home.WriteIni("[Quelbin]\r\n" + c.line + "\r\n");
        quelbinApp app;
        EXPECT_EQ(c.field(app), c.expected) << c.line;
    }
}

// Feeds the reader malformed lines, control bytes, very long values, repeated keys and a repeated
// section in one file, and checks that good keys among them are still read.
TEST_F(Settings, AHostileFileStillGivesEverySettingASoundValue)
{
    // The lines end in a bare newline here, unlike the carriage return and newline of the other
    // tests.
    std::string file = "[Quelbin]\n"
                       "ReportOption=3\n"
                       "a line without an equals sign\n"
                       "=no key\n";
    // The length is given because the text holds a NUL; without it the string would stop there and
    // lose the last byte.
    file += std::string("\x01\x02\xff=\0\x7f", 6) + "\n";
    file += std::string("ScreenFont=Ari\0al", 15) + "\n";
    // ReportOption appears for the second time and must not replace the 3 above. The 100000 commas
    // make far more than five fields, so the placement falls back to zeros, and the long StartDir
    // is cut to 255 characters.
    file += "PrintSize=12\n"
            "ReportOption=4\n"
            "ScreenLocation=" + std::string(100000, ',') + "\n"
            "StartDir=" + std::string(100000, 'a') + "\n"
            "DuplicateColor=\"1,2,3\"\n"
            "[QUELBIN]\n"
            "EnableCancel=0\n";
    home.WriteIni(file);
    quelbinApp app;
    EXPECT_EQ(app.ReportOption, 3);                 // the first of two keys
    EXPECT_EQ(app.PrintSize, 12);
    EXPECT_EQ(app.ScreenFont, "Ari");               // a text ends at a NUL
    EXPECT_EQ(app.EnableCancel, 1);                 // a second section is never reached
    EXPECT_EQ(Place(app.ScreenLocation), "0,0,0,0,0");
    EXPECT_EQ(app.StartDir, std::string(255, 'a'));
    EXPECT_EQ(Rgb(app.DuplicateColor), "1,2,3");     // one pair of quotes round the value goes
    // A key that the file does not mention still gets its default, whatever surrounds it.
    EXPECT_EQ(Items(app.ExecutableFiles), "dll|exe|drv|vbx|386|scr|com");
}

TEST_F(Settings, WritesGoBackInTheirOwnFormAndReadBackTheSame)
{
    // One key that will be replaced and one that no write touches; the other keys written below
    // are new to the file.
    home.WriteIni("[Quelbin]\r\nPrintFont=Arial Narrow\r\nEnableColors=1\r\n");
    {
        // The inner block ends this application before the file is examined, so the checks see
        // only what reached the file.
        quelbinApp app;
        app.WriteSetting(quelbinApp::KeyEnableColors, 0);
        app.WriteSetting(quelbinApp::KeyShowTrashcan, 1);
        app.WriteSetting(quelbinApp::KeyReportOption, 5);
        app.WriteSetting(quelbinApp::KeyStartDir, "c:\\,d:\\apps");
        // WriteScreenLocation takes no argument and writes the field, so the field has to be set
        // first. The negative x checks that the sign survives the trip.
        app.ScreenLocation = ScreenPlacement{-4, 12, 620, 440, 1};
        app.WriteScreenLocation();
    }
    // Reads the file through the profile functions, past the application's own conversions, so the
    // exact text written is compared. The fallback "(none)" would show a key that was not written.
    auto raw = [&](const char* key) {
        return profile::ReadString("Quelbin", key, "(none)", "c:\\quelbin\\Quelbin.ini");
    };
    EXPECT_EQ(raw("EnableColors"), "0");
    EXPECT_EQ(raw("ShowTrashcan"), "1");
    EXPECT_EQ(raw("ReportOption"), "5");
    EXPECT_EQ(raw("StartDir"), "c:\\,d:\\apps");
    EXPECT_EQ(raw("ScreenLocation"), "-4,12,620,440,1");
    EXPECT_EQ(raw("PrintFont"), "Arial Narrow");   // the other lines stay
    const std::string file = home.ReadIni();
    // The section header is still the first thing in the file: new keys were added below it and no
    // second header was put in front.
    EXPECT_EQ(file.find("[Quelbin]"), 0u);
    EXPECT_NE(file.find("EnableColors=0\r\n"), std::string::npos);   // replaced in place

    // A second application reads the same file, which shows that each written form is one the
    // reader accepts.
    quelbinApp again;
    EXPECT_EQ(again.EnableColors, 0);
    EXPECT_EQ(again.ShowTrashcan, 1);
    EXPECT_EQ(again.ReportOption, 5);
    EXPECT_EQ(again.StartDir, "c:\\,d:\\apps");
    EXPECT_EQ(Place(again.ScreenLocation), "-4,12,620,440,1");
}

TEST_F(Settings, ASettingsFileThatCannotBeWrittenIsSaidOnceWithTheError)
{
    // A directory where the file should be: no write can replace it.
    std::filesystem::create_directory(home.IniHostPath());
    quelbinApp app;
    TestBoxes boxes;
    boxes.Expect(IDOK, "Error: 5\nc:\\quelbin\\Quelbin.ini\nWrite settings file\n");
    app.WriteSetting(quelbinApp::KeyShowTrashcan, 1);
    app.WriteSetting(quelbinApp::KeyStartDir, "c:\\work");
    app.WriteScreenLocation();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Caption, "Quelbin");
    EXPECT_TRUE(std::filesystem::is_directory(home.IniHostPath()));

    // Writable again: the settings go where they belong, without a word.
    std::filesystem::remove(home.IniHostPath());
    app.WriteSetting(quelbinApp::KeyShowTrashcan, 1);
    EXPECT_NE(home.ReadIni().find("ShowTrashcan=1"), std::string::npos);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}
