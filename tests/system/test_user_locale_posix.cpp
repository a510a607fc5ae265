/*
 * Compares the locale that UseUserLocale sets up with the one wxLocale gives for the default
 * language, under many combinations of locale variables. UserEnvironment puts the variables of a
 * case in place, ServiceAndToolkit then sets up the locale both ways in turn, and Observe records
 * each result while its wxLocale is still alive. The locale and the translations are global to the
 * process, so they are put back after each way. A second test fixes the expected texts and
 * numbers, which a comparison alone would not show.
 */
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "tests/unit/unit_support.h"

#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <gtest/gtest.h>

#include <clocale>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// What the program sees of its locale: the C library's locale, a number as printf writes it,
// a text of the catalogue and the layout direction.
struct Outcome
{
    std::string cLocale;
    std::string number;
    std::string mainPage;
    wxLayoutDirection direction;
};

Outcome Observe(wxLayoutDirection direction)
{
    // With nullptr setlocale only asks for the current locale. Its result may be overwritten by
    // the next call, so it is copied into a string.
    return {std::setlocale(LC_ALL, nullptr), wxString::Format("%.2f", 0.25).utf8_string(),
            wxGetTranslation("Main").utf8_string(), direction};
}

// The user's environment of one case: the locale variables named, all others removed.
class UserEnvironment
{
public:
    explicit UserEnvironment(const std::vector<std::pair<const char*, const char*>>& set)
    {
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"})
        {
            // Stays without a value unless the case names the variable, so a setting from the
            // tester's own session, such as LC_ALL, cannot decide the result. A case can only set
            // the six variables listed here.
            std::optional<std::string> value;
            for (const auto& [name, given] : set)
                if (std::string(name) == variable)
                    value = given;
            m_variables.emplace_back(variable, value);
        }
    }

private:
    // A list builds each ScopedEnv in place and does not move it when more are added, as a growing
    // vector would.
    std::list<ScopedEnv> m_variables;
};

// The program's locale set up by the service, then by the toolkit's own calls it stands for.
std::pair<Outcome, Outcome> ServiceAndToolkit()
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    InstallTranslationsLoader();
    std::optional<Outcome> service;
    {
        // The inner block ends the wxLocale before the global state is reset below, and the
        // toolkit's run begins from the same start.
        wxLocale locale;
        UseUserLocale(locale);
        service = Observe(UserLayoutDirection());
    }
    // Drops the global translations with their loaded catalogues, so a text found by the first way
    // cannot answer for the second. This is also why the loader is installed again.
    wxTranslations::Set(nullptr);
    std::setlocale(LC_ALL, before.c_str());

    InstallTranslationsLoader();
    std::optional<Outcome> toolkit;
    {
        wxLocale locale;
        locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
        locale.AddCatalog("CALCULATOR");
        toolkit = Observe(wxUILocale::GetCurrent().GetLayoutDirection());
    }
    wxTranslations::Set(nullptr);
    std::setlocale(LC_ALL, before.c_str());
    return {*service, *toolkit};
}
}

TEST(UserLocale, GivesWhatTheToolkitsDefaultLanguageGives)
{
    const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
        {{"LANG", "ru_RU.UTF-8"}},
        {{"LANG", "ru_UA.UTF-8"}},
        {{"LANG", "en_US.UTF-8"}},
        {{"LANG", "C.UTF-8"}},
        {{"LANG", "C"}},
        {{"LANG", "POSIX"}},
        {},
        {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "ru_RU.UTF-8"}},
        {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}},
        {{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
        {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru_RU:ru"}},
        {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}},
        {{"LC_CTYPE", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}},
        {{"LANG", "de_DE.UTF-8"}},
    };
    for (const auto& environment : cases)
    {
        std::string name;
        for (const auto& [variable, value] : environment)
            name += std::string(variable) + "=" + value + " ";
        // The case without variables would give an empty trace, so it gets a text of its own.
        SCOPED_TRACE(name.empty() ? "no locale variables" : name);
        // Must be in place before ServiceAndToolkit runs, as both ways read the environment when
        // they set up the locale.
        const UserEnvironment user(environment);
        const auto [service, toolkit] = ServiceAndToolkit();
        EXPECT_EQ(service.cLocale, toolkit.cLocale);
        EXPECT_EQ(service.number, toolkit.number);
        EXPECT_EQ(service.mainPage, toolkit.mainPage);
        EXPECT_EQ(service.direction, toolkit.direction);
    }
}

TEST(UserLocale, OnlyRussianInRussiaIsTranslatedAndNumbersFollowTheUsersFormat)
{
    const struct
    {
        // Text and number are expected separately because they can differ: with LANG en_US and
        // LC_NUMERIC ru_RU the text stays "Main" while 0.25 is written "0,25".
        std::vector<std::pair<const char*, const char*>> environment;
        const char* mainPage;
        const char* number;
    } cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "Главный", "0,25"},
        {{{"LANG", "ru_UA.UTF-8"}}, "Main", "0,25"},
        {{{"LANG", "en_US.UTF-8"}}, "Main", "0.25"},
        {{{"LANG", "C.UTF-8"}}, "Main", "0.25"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, "Main", "0,25"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.environment.back().second);
        const UserEnvironment user(entry.environment);
        // Only the service's outcome is checked here, as the test above compares it with the
        // toolkit's.
        const Outcome service = ServiceAndToolkit().first;
        EXPECT_EQ(service.mainPage, entry.mainPage);
        EXPECT_EQ(service.number, entry.number);
        EXPECT_EQ(service.direction, wxLayout_LeftToRight);
    }
}
