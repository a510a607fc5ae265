/*
 * Opens the calculator window in English and in Russian, walks through the notebook's pages and
 * reports each problem that LayoutProblems finds. The language object is created before the frame,
 * so the language is in force while the window is built. The window's size is noted once at the
 * start and compared again on each page.
 */
#include "gui_support.h"
#include "layout_check.h"

#include "frame/QUELMARFrame.h"

#include <wx/intl.h>
#include <wx/notebook.h>

#include <chrono>
#include <memory>

namespace
{
// The window as a person sees it, page by page, in each language the program speaks.
class LayoutTest : public FrameTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        language = std::make_unique<ProgramLanguage>(GetParam());
        ASSERT_TRUE(language->IsOk()) << "needs the system locales en_US.UTF-8 and ru_RU.UTF-8";
        frame = CreateFrame();
        frame->Show();
        // The window may reach the screen some time after Show, so events are pumped for up to ten
        // seconds. Running into the deadline is no failure by itself.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!frame->IsShownOnScreen() && std::chrono::steady_clock::now() < deadline)
        {
            ProcessPendingEvents();
            wxMilliSleep(20);
        }
        ProcessPendingEvents();
    }

    void TearDown() override
    {
        FrameTest::TearDown();
        frame = nullptr;
        // Released after the base class teardown, so the language outlives it.
        language.reset();
    }

    std::unique_ptr<ProgramLanguage> language;
};

TEST_P(LayoutTest, EveryPageFitsItsWindowWithNothingCutOrOverlapping)
{
    wxNotebook* notebook = FindControl<wxNotebook>(frame, "ID_NOTEBOOK1");
    ASSERT_NE(notebook, nullptr);
    const wxSize startSize = frame->GetSize();
    // The second round revisits the pages after each has been opened, which catches a change that
    // a later page makes to an earlier one.
    for (int round = 0; round < 2; ++round)
    {
        for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        {
            ShowPage(frame, static_cast<int>(page));
            SCOPED_TRACE(notebook->GetPageText(page).utf8_string());
            for (const wxString& problem : LayoutProblems(frame, notebook->GetPage(page)))
                ADD_FAILURE() << problem.utf8_string();
            // The window was sized for its tallest and widest page before any page was opened.
            EXPECT_EQ(frame->GetSize(), startSize);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, ::testing::Values(wxLANGUAGE_ENGLISH_US, wxLANGUAGE_RUSSIAN),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == wxLANGUAGE_RUSSIAN ? "Russian" : "English";
                         });
}
