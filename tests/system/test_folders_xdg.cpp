/*
 * Runs one test for each XDG variable in the table at the end: with the variable unset, empty or
 * relative, the folder function must give its default below HOME, and with an absolute path, that
 * path itself.
 */
#include "platform/posix/xdg_folders.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
struct FolderCase
{
    const char* variable;
    wxString (*folder)();
    const char* belowHome;
};

class XdgFolders : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(XdgFolders, UnsetEmptyOrRelativeMeansTheDefault)
{
    const FolderCase& c = GetParam();
    // A fixed HOME makes the expected default known, for example /home/someone/.config.
    ScopedEnv home("HOME", std::string("/home/someone"));
    const wxString fallback = wxString("/home/someone/") + c.belowHome;
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/dir")})
    {
        ScopedEnv variable(c.variable, value);
        EXPECT_EQ(c.folder(), fallback) << c.variable << "=" << value.value_or("(unset)");
    }
    ScopedEnv absolute(c.variable, std::string("/elsewhere/dir"));
    EXPECT_EQ(c.folder(), "/elsewhere/dir");
}

INSTANTIATE_TEST_SUITE_P(Table, XdgFolders,
                         ::testing::Values(FolderCase{"XDG_CONFIG_HOME", XdgConfigHome, ".config"},
                                           FolderCase{"XDG_STATE_HOME", XdgStateHome, ".local/state"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                             // This becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores.
                             return std::string(info.param.variable);
                         });
}
