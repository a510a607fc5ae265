#include "calculator_fixture.h"

#include "frame/QUELMARFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <vector>

// The keys a user of a typed calculator reaches for in the expression field: Up and Down for the earlier
// expressions, as in a shell, Escape to empty the field and then to send the window away, and Enter on a
// row of the history.
namespace
{
class KeysTest : public CalculatorTest
{
protected:
    // The key as the field gets it from the toolkit.
    void Press(int keyCode)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(expression);
        expression->GetEventHandler()->ProcessEvent(key);
    }

    // The field's text after the key, with the caret at its end.
    wxString After(int keyCode)
    {
        Press(keyCode);
        EXPECT_EQ(expression->GetInsertionPoint(), expression->GetLastPosition()) << expression->GetValue();
        return expression->GetValue();
    }
};

TEST_F(KeysTest, UpRecallsTheEarlierExpressionsAndDownGoesBackToTheDraft)
{
    Open();
    for (const char* typed : {"1+1", "2+2", "3+3"})
        Calculate(typed);
    expression->ChangeValue("6.00*7");
    EXPECT_EQ(After(WXK_UP), "3+3");
    EXPECT_EQ(After(WXK_UP), "2+2");
    EXPECT_EQ(After(WXK_UP), "1+1");
    EXPECT_EQ(After(WXK_UP), "1+1") << "the oldest stays";
    EXPECT_EQ(After(WXK_DOWN), "2+2");
    expression->ChangeValue("2+5");
    EXPECT_EQ(After(WXK_DOWN), "3+3");
    EXPECT_EQ(After(WXK_DOWN), "6.00*7") << "the draft, kept as it was typed";
    EXPECT_EQ(After(WXK_DOWN), "6.00*7");
    EXPECT_EQ(After(WXK_UP), "3+3");
    EXPECT_EQ(After(WXK_UP), "2+5") << "an edited expression keeps its edit until the next calculation";
    EXPECT_EQ(history->GetCount(), 3u) << "recalling calculates nothing";

    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    EXPECT_EQ(history->GetString(0), "2+5 = 7.00");
    EXPECT_EQ(After(WXK_UP), "2+5");
    EXPECT_EQ(After(WXK_UP), "3+3");
    EXPECT_EQ(After(WXK_UP), "2+2") << "after a calculation the history reads as it was stored";
}

TEST_F(KeysTest, UpRecallsTheSavedHistoryAfterARestartAndNothingAfterClear)
{
    Open();
    Tick(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1"));
    Calculate("4*4");
    Calculate("5*5");
    CloseFrame(frame);
    Open();
    ASSERT_EQ(history->GetCount(), 2u);
    Calculate("6*6");
    expression->ChangeValue("typed");
    EXPECT_EQ(After(WXK_UP), "6*6");
    EXPECT_EQ(After(WXK_UP), "5*5");
    EXPECT_EQ(After(WXK_UP), "4*4");
    EXPECT_EQ(After(WXK_UP), "4*4");

    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    EXPECT_EQ(After(WXK_DOWN), "4*4");
    EXPECT_EQ(After(WXK_UP), "4*4") << "nothing to recall after Clear";
    Calculate("7*7");
    expression->ChangeValue("");
    EXPECT_EQ(After(WXK_UP), "7*7");
    EXPECT_EQ(After(WXK_UP), "7*7");
    EXPECT_EQ(After(WXK_DOWN), "");
}

TEST_F(KeysTest, EscapeEmptiesTheFieldAndThenHidesAsTheHotkeyDoes)
{
    Open();
    Calculate("1+1");
    ASSERT_EQ(expression->GetValue(), "2.00");
    frame->Show();
    ASSERT_TRUE(ClickInto(expression));
    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(WaitFor([this] { return expression->IsEmpty(); })) << expression->GetValue();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(expression->HasFocus());
    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(WaitFor([this] { return !frame->IsShown(); }));
    EXPECT_EQ(history->GetCount(), 1u);
    ASSERT_TRUE(PressKeys("alt+Num_Lock"));
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen() && expression->HasFocus(); }));
    ASSERT_TRUE(PressKeys("3 Return"));
    EXPECT_TRUE(WaitFor([this] { return history->GetCount() == 2u; }));
    EXPECT_EQ(history->GetString(0), "3 = 3.00");
}

// The keys through the X server, as a person presses them: GTK moves the keyboard to the next control on
// an arrow key that nothing takes.
TEST_F(KeysTest, UpAndDownKeepTheKeyboardInTheField)
{
    Open();
    frame->Show();
    ASSERT_TRUE(ClickInto(expression));
    ASSERT_TRUE(PressKeys("Up Down 4 Return"));
    ASSERT_TRUE(WaitFor([this] { return history->GetCount() == 1u; })) << "typing after Up and Down went elsewhere";
    EXPECT_EQ(history->GetString(0), "4 = 4.00");
    ASSERT_TRUE(PressKeys("asterisk 2 Return"));
    ASSERT_TRUE(WaitFor([this] { return history->GetCount() == 2u; }));
    ASSERT_TRUE(PressKeys("9 Up"));
    ASSERT_TRUE(WaitFor([this] { return expression->GetValue() == "4.00*2"; })) << expression->GetValue();
    ASSERT_TRUE(PressKeys("Up"));
    ASSERT_TRUE(WaitFor([this] { return expression->GetValue() == "4"; })) << expression->GetValue();
    ASSERT_TRUE(PressKeys("Down Down"));
    ASSERT_TRUE(WaitFor([this] { return expression->GetValue() == "8.009"; })) << expression->GetValue();
    EXPECT_TRUE(expression->HasFocus());
    ASSERT_TRUE(PressKeys("Up plus 1 Return"));
    EXPECT_TRUE(WaitFor([this] { return history->GetCount() == 3u; }));
    EXPECT_EQ(history->GetString(0), "4.00*2+1 = 9.00") << "the caret was at the end of the recalled text";
}

// Enter on a row brings its expression back as a double-click does; the default button "Calc" does not take it.
TEST_F(KeysTest, EnterOnAHistoryRowRecallsIt)
{
    Open();
    frame->Show();
    for (const char* typed : {"1+1", "2+2", "3+3"})
        Calculate(typed);
    ASSERT_TRUE(WaitFor([this] { return history->GetWindow()->IsShownOnScreen(); }));
    ProcessPendingEvents();
    const wxPoint row = HistoryRowOnScreen(history, 1);
    ASSERT_EQ(std::system(wxString::Format("xdotool mousemove %d %d click 1", row.x, row.y).c_str()), 0);
    ASSERT_TRUE(WaitFor([this] { return history->GetSelection() == 1 && history->GetWindow()->HasFocus(); }));
    ASSERT_TRUE(PressKeys("Return"));
    EXPECT_TRUE(WaitFor([this] { return expression->GetValue() == "2+2"; })) << expression->GetValue();
    ProcessPendingEvents();
    EXPECT_EQ(history->GetCount(), 3u) << "Enter on a row calculated";
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "6.00");
}
}
