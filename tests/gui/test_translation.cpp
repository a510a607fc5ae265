/*
 * Builds the main frame under a chosen language and compares what the user then reads (title, page
 * names, labels, help page, message boxes) with the expected Russian or English text. UseLanguage
 * has to run before a test touches frame, because it sets the language up first and creates the
 * frame under it. A test that needs a second language in one body destroys the frame, clears the
 * pointer and ends the language before starting again. SystemLocale fakes the environment for the
 * cases that depend on the default language. The last test needs no frame and checks the bundle of
 * application icons.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "frame/window_ids.h"
#include "options/help_text.h"
#include "platform/app_icon.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <memory>

namespace
{
// The conversion is explicit because a plain const char* is decoded with the current locale's
// charset, and these tests change the locale.
wxString Ru(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// The user's locale as the environment tells it, for the default language; restores the environment.
class SystemLocale
{
public:
    explicit SystemLocale(const char* locale)
    {
        // All values are read before the first change below. The set flag keeps an unset variable
        // apart from one that is set but empty.
        for (Variable& variable : m_saved)
            variable.set = wxGetEnv(variable.name, &variable.value);
        // By the gettext convention LANGUAGE outranks the locale for messages, so a value left
        // over from the user's session could override the locale under test.
        wxUnsetEnv("LANGUAGE");
        wxUnsetEnv("LC_MESSAGES");
        wxSetEnv("LC_ALL", locale);
        wxSetEnv("LANG", locale);
    }

    ~SystemLocale()
    {
        for (const Variable& variable : m_saved)
        {
            if (variable.set)
                wxSetEnv(variable.name, variable.value);
            else
                wxUnsetEnv(variable.name);
        }
    }

private:
    struct Variable
    {
        const char* name;
        wxString value;
        bool set;
    };
    // Lists exactly the variables the constructor changes; one more changed there needs an entry
    // here, or it would leak into later tests.
    Variable m_saved[4] = {{"LANGUAGE", "", false}, {"LC_ALL", "", false}, {"LC_MESSAGES", "", false}, {"LANG", "", false}};
};

// The frame built under a locale set up the way the application sets up its own.
class TranslationTest : public FrameTest
{
protected:
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop before they use a frame that was not created.
    void UseLanguage(wxLanguage language)
    {
        programLanguage = std::make_unique<ProgramLanguage>(language);
        ASSERT_TRUE(programLanguage->IsOk()) << "needs the system locales ru_RU.UTF-8, ru_UA.UTF-8 and en_US.UTF-8";
        frame = CreateFrame();
    }

    // The base class cleans up while the language is still in place, the same order the tests
    // follow by hand: frame first, then language.
    void TearDown() override
    {
        FrameTest::TearDown();
        EndLanguage();
    }

    // Assigning in UseLanguage over a live object would construct the new language before
    // destroying the old one. Ending it first keeps the two from overlapping.
    void EndLanguage() { programLanguage.reset(); }

    wxString PageText(size_t page)
    {
        // A missing control gives an empty text, so the caller's comparison fails with a message
        // instead of crashing on a null pointer; Label does the same.
        wxNotebook* notebook = FindControl<wxNotebook>(frame, "ID_NOTEBOOK1");
        return notebook ? notebook->GetPageText(page) : wxString();
    }

    wxString Label(const char* name, int page = 0)
    {
        wxStaticText* text = FindOnPage<wxStaticText>(frame, page, name);
        return text ? text->GetLabel() : wxString();
    }

    std::unique_ptr<ProgramLanguage> programLanguage;
};
}

TEST_F(TranslationTest, RussianInRussiaShowsTheRussianTexts)
{
    ASSERT_NO_FATAL_FAILURE(UseLanguage(wxLANGUAGE_RUSSIAN));
    EXPECT_EQ(frame->GetTitle(), Ru("Korbeq Простейший Калькулятор"));
    EXPECT_EQ(PageText(0), Ru("Главный"));
    EXPECT_EQ(PageText(1), Ru("Дата-Время"));
    EXPECT_EQ(PageText(2), Ru("Параметры и Помощь"));
    EXPECT_EQ(Label("ID_STATICTEXT6", 2), Ru("Формат формат:"));
    EXPECT_EQ(Label("ID_STATICTEXT4"), "Dec:");
    EXPECT_EQ(Label("ID_STATICTEXT2"), "Hex:");
    EXPECT_EQ(Label("ID_STATICTEXT3"), "Bin:");
    wxHtmlWindow* help = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->ToText().Contains(Ru("Основные операторы:"))) << help->ToText();
}

// Each list of the help page as the help window shows it, blanks run together: the lines that follow a
// heading, the heading left out.
std::vector<wxString> ShownLists(const wxString& helpText, const std::vector<wxString>& headings)
{
    std::vector<wxString> lists;
    for (const wxString& heading : headings)
    {
        const int at = helpText.Find(heading);
        EXPECT_NE(at, wxNOT_FOUND) << heading.utf8_string();
        // A heading that is not found still adds an empty list, which keeps the result's indexes
        // in step with the headings.
        wxString list = at == wxNOT_FOUND ? wxString() : helpText.Mid(at + heading.length()).BeforeFirst('\n');
        // One pass halves a run of blanks, so it repeats until nothing is replaced: four blanks
        // become two, then one.
        while (list.Replace("  ", " "))
        {
        }
        lists.push_back(list.Strip(wxString::both));
    }
    return lists;
}

TEST_F(TranslationTest, RussianHelpShowsTheSameListsAsTheEnglish)
{
    // The lambda limits the faked environment to the English part: it is restored on return,
    // before the Russian language is set up.
    const wxString english = [this]() {
        const SystemLocale system("en_US.UTF-8");
        UseLanguage(wxLANGUAGE_ENGLISH_US);
        const wxString text = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1")->ToText();
        DestroyFrame(frame);
        // Cleared so that neither the teardown nor a later step uses the destroyed frame.
        frame = nullptr;
        EndLanguage();
        return text;
    }();
    ASSERT_NO_FATAL_FAILURE(UseLanguage(wxLANGUAGE_RUSSIAN));
    const wxString russian = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1")->ToText();

    const std::vector<wxString> englishLists =
        ShownLists(english, {"Basic operators:", "Functions:", "Trigonometry:", "Equalities & Inequalities:",
                             "Logic operators:"});
    // Index 3 is the fourth heading. Checking one list against literal text shows that real
    // content was read, so the comparison below cannot pass on empty lists.
    EXPECT_EQ(englishLists[3], "=, ==, <>, !=, <, <=, >, >=");
    EXPECT_EQ(ShownLists(russian, {Ru("Основные операторы:"), Ru("Функции:"), Ru("Тригонометрия:"),
                                   Ru("Равенства и Неравенства:"), Ru("Логические операторы:")}),
              englishLists);
}

TEST_F(TranslationTest, RussianDateErrorIsFilledWithTheFieldAndTheFormat)
{
    ASSERT_NO_FATAL_FAILURE(UseLanguage(wxLANGUAGE_RUSSIAN));
    ShowPage(frame, 1);
    wxTextCtrl* firstDate = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL9");
    wxTextCtrl* dateFormat = FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8");
    wxButton* calcDiff = FindControl<wxButton>(frame, "ID_BUTTON4");
    ASSERT_TRUE(firstDate && dateFormat && calcDiff);
    // Text that is no date, so the button's handler has to report it in a message box.
    firstDate->SetValue("xx");
    SendCommand(calcDiff, wxEVT_BUTTON);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    // The two %s take the entered text first and the date format second. The format is read from
    // its control on page 2, so the test does not depend on a particular default.
    EXPECT_EQ(boxes->boxes[0].message.utf8_string(),
              wxString::Format(Ru("Дата %s не может быть разобрана. Введите дату согласно формату \"%s\"!"), "xx",
                               dateFormat->GetValue())
                  .utf8_string());
    EXPECT_EQ(boxes->boxes[0].caption, Ru("Ошибка"));
}

TEST_F(TranslationTest, RussianAboutBoxKeepsAuthorAndAddress)
{
    ASSERT_NO_FATAL_FAILURE(UseLanguage(wxLANGUAGE_RUSSIAN));
    wxCommandEvent about(wxEVT_MENU, ID_MENUITEM2);
    frame->GetEventHandler()->ProcessEvent(about);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    const wxArrayString english = wxStringTokenize(kAboutText, "\n", wxTOKEN_RET_EMPTY_ALL);
    ASSERT_EQ(english.size(), 4u);
    EXPECT_EQ(boxes->boxes[0].message.utf8_string(),
              (Ru("Простейший Калькулятор\n") + english[1] + Ru("\nВерсия 1906\n") + english[3]).utf8_string());
    EXPECT_EQ(boxes->boxes[0].caption, Ru("О программе"));
}

TEST_F(TranslationTest, OnlyRussianInRussiaIsTranslated)
{
    // The explicit languages run on a neutral locale; the default ones must follow the
    // environment. Russian for Ukraine stays English both ways, so the territory counts and not
    // just the language.
    const struct
    {
        wxLanguage language;
        const char* systemLocale;
        bool russian;
    } cases[] = {
        {wxLANGUAGE_RUSSIAN_UKRAINE, "C.UTF-8", false},
        {wxLANGUAGE_ENGLISH_US, "C.UTF-8", false},
        {wxLANGUAGE_DEFAULT, "ru_RU.UTF-8", true},
        {wxLANGUAGE_DEFAULT, "ru_UA.UTF-8", false},
        {wxLANGUAGE_DEFAULT, "en_US.UTF-8", false},
    };
    for (const auto& entry : cases)
    {
        const wxString language = entry.language == wxLANGUAGE_DEFAULT
                                      ? wxString("default language")
                                      : wxLocale::GetLanguageCanonicalName(entry.language);
        SCOPED_TRACE(language.ToStdString() + " on " + entry.systemLocale);
        // Must precede UseLanguage, which resolves the default language from the environment; it
        // is undone at the end of the round, after frame and language are gone.
        const SystemLocale system(entry.systemLocale);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(entry.language));
        EXPECT_EQ(frame->GetTitle(), entry.russian ? Ru("Korbeq Простейший Калькулятор") : "Korbeq Simple Calculator");
        EXPECT_EQ(PageText(0), entry.russian ? Ru("Главный") : "Main");
        EXPECT_EQ(Label("ID_STATICTEXT6", 2), entry.russian ? Ru("Формат формат:") : "Output format:");
        DestroyFrame(frame);
        frame = nullptr;
        EndLanguage();
    }
}

TEST(AppIcons, BundleHoldsTheWindowIconSizes)
{
    const wxIconBundle icons = LoadAppIcons();
    ASSERT_EQ(icons.GetIconCount(), 6u);
    for (const int size : {128, 64, 48, 32, 24, 16})
    {
        // Without FALLBACK_NONE the bundle could answer with another size or a system icon and
        // hide a missing one. Together with the count of six, this leaves no room for further
        // sizes.
        const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
    }
}
