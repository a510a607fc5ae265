/*
 * Builds the date-time page and answers its controls. No date is kept between two presses: each
 * calculation reads the text fields again in the format of the settings, leaves the arithmetic to
 * date_arith and writes the outcome back as text. The unit fields serve both ways, as the span
 * that shifts a date and as the place where a difference is shown. Which units take part is
 * decided by m_settings.unitFlags, which the check list and the enabled state of the fields
 * mirror.
 */
#include "frame/QUELMARFrame.h"

#include "datetime/date_arith.h"
#include "frame/layout_size.h"
#include "frame/message_box.h"
#include "frame/page_layout.h"
#include "frame/window_ids.h"
#include "platform/accessibility.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// A row number in the list is a DateUnit value, so this holds only while the rows are in the order
// of that enum. The array starts uninitialised and the loop fills each element.
UnitChecks CheckedUnits(const wxCheckListBox* list)
{
    UnitChecks checked;
    for (int unit = 0; unit < kUnitCount; ++unit)
        checked[unit] = list->IsChecked(unit);
    return checked;
}

void ShowError(const wxString& message)
{
    ShowMessageBox(message, _("Error"), wxICON_ERROR, nullptr);
}
}

void QUELMARFrame::BuildDateTimePage()
{
    wxFlexGridSizer* outerGrid = new wxFlexGridSizer(1, 1, 0, 0);
    wxFlexGridSizer* innerGrid = new wxFlexGridSizer(3, 1, 0, 0);

    wxFlexGridSizer* dateGrid = AddToGrid(innerGrid, new wxFlexGridSizer(2, 3, 0, 0));
    const wxSize dateSize = LayoutSize(this, 200, 28);
    m_firstDateField =
        AddToGrid(dateGrid, PageField(m_dateTimePanel, ID_TEXTCTRL9, dateSize, 0, PageFont(), "ID_TEXTCTRL9"));
    m_pickFirstButton = AddToGrid(dateGrid, PageButton(m_dateTimePanel, ID_BUTTON5, _("Pick"), "ID_BUTTON5"));
    m_calcFirstButton = AddToGrid(dateGrid, PageButton(m_dateTimePanel, ID_BUTTON7, _("Calc"), "ID_BUTTON7"));
    m_secondDateField =
        AddToGrid(dateGrid, PageField(m_dateTimePanel, ID_TEXTCTRL10, dateSize, 0, PageFont(), "ID_TEXTCTRL10"));
    m_pickSecondButton = AddToGrid(dateGrid, PageButton(m_dateTimePanel, ID_BUTTON6, _("Pick"), "ID_BUTTON6"));
    m_calcSecondButton = AddToGrid(dateGrid, PageButton(m_dateTimePanel, ID_BUTTON8, _("Calc"), "ID_BUTTON8"));

    wxFlexGridSizer* calendarRow = AddToGrid(innerGrid, new wxFlexGridSizer(1, 2, 0, 0));
    m_calendar = AddToGrid(calendarRow, new wxCalendarCtrl(m_dateTimePanel, ID_CALENDARCTRL1, wxDefaultDateTime,
                                                           wxDefaultPosition, wxDefaultSize, 0, "ID_CALENDARCTRL1"));
    m_unitList =
        AddToGrid(calendarRow, new wxCheckListBox(m_dateTimePanel, ID_CHECKLISTBOX1, wxDefaultPosition, wxDefaultSize,
                                                  0, nullptr, 0, wxDefaultValidator, "ID_CHECKLISTBOX1"));
    m_unitList->SetFont(PageFont());
    // Seconds first, as in DateUnit: the unit serves as the row number when checks are read or
    // set.
    m_unitList->Append(_("seconds"));
    m_unitList->Append(_("minutes"));
    m_unitList->Append(_("hours"));
    m_unitList->Append(_("days"));
    m_unitList->Append(_("weeks"));
    m_unitList->Append(_("months"));
    m_unitList->Append(_("years"));

    // The unit grid runs from years down to seconds, three units a row, so that the page keeps to the height
    // of the window, which is sized before the page is built; the days field keeps the default font.
    struct UnitControls
    {
        wxWindowID fieldId;
        const char* fieldName;
        int fieldWidth;
        wxWindowID labelId;
        const char* labelName;
        wxString labelText;
    };
    // Indexed by DateUnit, seconds first, although the page shows the years first. The window ids
    // follow no such order, so an entry has to be moved as a whole.
    const UnitControls unitControls[kUnitCount] = {
        {ID_TEXTCTRL14, "ID_TEXTCTRL14", 128, ID_STATICTEXT13, "ID_STATICTEXT13", _("seconds")},
        {ID_TEXTCTRL13, "ID_TEXTCTRL13", 80, ID_STATICTEXT12, "ID_STATICTEXT12", _("minutes")},
        {ID_TEXTCTRL12, "ID_TEXTCTRL12", 128, ID_STATICTEXT11, "ID_STATICTEXT11", _("hours")},
        {ID_TEXTCTRL11, "ID_TEXTCTRL11", 128, ID_STATICTEXT10, "ID_STATICTEXT10", _("days")},
        {ID_TEXTCTRL7, "ID_TEXTCTRL7", 80, ID_STATICTEXT9, "ID_STATICTEXT9", _("weeks")},
        {ID_TEXTCTRL15, "ID_TEXTCTRL15", 128, ID_STATICTEXT16, "ID_STATICTEXT16", _("months")},
        {ID_TEXTCTRL16, "ID_TEXTCTRL16", 128, ID_STATICTEXT17, "ID_STATICTEXT17", _("years")},
    };
    // Six columns hold three pairs of field and label: years, months, weeks, then days, hours,
    // minutes. The last row has the seconds and, after them, the button for the difference.
    wxFlexGridSizer* unitGrid = AddToGrid(innerGrid, new wxFlexGridSizer(3, 6, 0, 0));
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        const UnitControls& controls = unitControls[unit];
        const wxFont font = unit == kDaysUnit ? wxNullFont : PageFont();
        m_unitFields[unit] =
            AddToGrid(unitGrid, PageField(m_dateTimePanel, controls.fieldId, LayoutSize(this, controls.fieldWidth, 28),
                                          0, font, controls.fieldName));
        m_unitLabels[unit] =
            AddToGrid(unitGrid, PageLabel(m_dateTimePanel, controls.labelId, controls.labelText, controls.labelName));
    }
    m_calcDiffButton = AddToGrid(unitGrid, PageButton(m_dateTimePanel, ID_BUTTON4, _("Calc"), "ID_BUTTON4"));

    AddToGrid(outerGrid, innerGrid, wxALL | wxALIGN_CENTER_VERTICAL);

    // What a screen reader says: the two rows told apart, each unit field by the unit on its right.
    SetAccessibleName(m_firstDateField, _("First date"));
    SetAccessibleName(m_pickFirstButton, _("Pick the first date from the calendar"));
    SetAccessibleName(m_calcFirstButton, _("Calculate the first date"));
    SetAccessibleName(m_secondDateField, _("Second date"));
    SetAccessibleName(m_pickSecondButton, _("Pick the second date from the calendar"));
    SetAccessibleName(m_calcSecondButton, _("Calculate the second date"));
    SetAccessibleName(m_calendar, _("Calendar"));
    SetAccessibleName(m_unitList, _("Units"));
    for (int unit = 0; unit < kUnitCount; ++unit)
        SetAccessibleLabel(m_unitLabels[unit], m_unitFields[unit]);
    SetAccessibleName(m_calcDiffButton, _("Calculate the difference"));

    m_dateTimePanel->SetSizer(outerGrid);
    // Needs the rows of the list and all the unit fields, so it comes after both are made.
    ShowUnitFlags();
    FitFilledPage(m_dateTimePanel);
}

// Carries the flags from the settings to the page, the opposite way to OnUnitsToggled. Check sends
// no event, so rows set here do not count as a toggle by the user.
void QUELMARFrame::ShowUnitFlags()
{
    for (int unit = 0; unit < kUnitCount; ++unit)
        m_unitList->Check(unit, m_settings.unitFlags[unit]);
    UpdateUnitFields();
}

// Goes by the settings, not by the list, so a caller has to bring the flags up to date first. A
// disabled field keeps its text, which GetUnitSpan then passes over.
void QUELMARFrame::UpdateUnitFields()
{
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
        m_unitFields[unit]->Enable(m_settings.unitFlags[unit]);
}

// Unchecked units stay 0. So does a checked unit whose text is no whole 32-bit number, as
// ParseUnitValue leaves its output alone when it fails; each such field gets its own message, and
// the span is returned with the others in it.
UnitValues QUELMARFrame::GetUnitSpan()
{
    UnitValues span{};
    wxTextCtrl* firstUnread = nullptr;
    // In the order of the page, years first, so that firstUnread is the first such field the user
    // comes to.
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        if (!m_settings.unitFlags[unit])
            continue;
        const wxString text = m_unitFields[unit]->GetValue();
        if (ParseUnitValue(text, span[unit]))
            continue;
        ShowError(wxString::Format(_("Decimal value %s can not be parsed."), text));
        if (!firstUnread)
            firstUnread = m_unitFields[unit];
    }
    // Once the boxes are closed, the keyboard is where the first value to mend is.
    if (firstUnread)
    {
        firstUnread->SetFocus();
        firstUnread->SelectAll();
    }
    return span;
}

// Leaves date untouched when it returns false, after the message has been shown.
bool QUELMARFrame::ReadDateField(wxTextCtrl* field, WallTime& date)
{
    const wxString text = field->GetValue();
    // Fields that the format lacks come from the present moment: with hours and minutes only, the
    // text reads as a time today.
    wxDateTime defaultDate = wxDateTime::Now();
    defaultDate.SetMillisecond(0);
    if (ReadDate(text, m_settings.dateTimeFormat, defaultDate, date))
        return true;
    ShowError(wxString::Format(_("Date %s can not be parsed. Specify date according to format \"%s\"!"), text,
                               m_settings.dateTimeFormat));
    return false;
}

// What the format does not write is lost, since the next read fills it in from the clock again. A
// format that cannot be used empties the field.
void QUELMARFrame::WriteDateField(wxTextCtrl* field, const WallTime& date)
{
    field->SetValue(DateText(date, m_settings.dateTimeFormat));
}

// The source is read before the units, so a bad date gives one message and no complaints about
// unit values. The target keeps its text unless the whole shift succeeds.
void QUELMARFrame::ShiftDate(wxTextCtrl* source, wxTextCtrl* target, int direction)
{
    WallTime date{};
    if (!ReadDateField(source, date))
        return;
    const UnitValues span = GetUnitSpan();
    WallTime shifted{};
    if (!ShiftedDate(date, span, direction, shifted))
    {
        ShowError(_("The resulting date lies outside the years 1 to 9999."));
        return;
    }
    WriteDateField(target, shifted);
}

void QUELMARFrame::PickDate(wxTextCtrl* field)
{
    // The selected day at midnight, or where the clock skips midnight, as it shows once put forward.
    const wxDateTime day = m_calendar->GetDate();
    // The toolkit counts months from 0, WallTime from 1.
    const WallTime midnight{day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0};
    WriteDateField(field, LocalWallTime(LocalInstant(midnight)));
}

void QUELMARFrame::OnPickDate1(wxCommandEvent&)
{
    PickDate(m_firstDateField);
}

// The first date is the second plus the span, so the page takes the first as the later one.
void QUELMARFrame::OnCalcDate1(wxCommandEvent&)
{
    ShiftDate(m_secondDateField, m_firstDateField, 1);
}

void QUELMARFrame::OnPickDate2(wxCommandEvent&)
{
    PickDate(m_secondDateField);
}

// The second date is the first minus the span. This need not undo OnCalcDate1, because months stop
// at the last day: one month back from 31 March 2024 is 29 February, and one month on from there
// is 29 March.
void QUELMARFrame::OnCalcDate2(wxCommandEvent&)
{
    ShiftDate(m_firstDateField, m_secondDateField, -1);
}

void QUELMARFrame::OnUnitsToggled(wxCommandEvent&)
{
    // The flags have to be stored before UpdateUnitFields, which reads them from the settings.
    m_settings.unitFlags = CheckedUnits(m_unitList);
    UpdateUnitFields();
    StoreSettingsSoon();
}

// The dates may stand in either order and the values carry no sign. With months, days and hours
// checked, 31 January 2024 12:00 to 1 March 13:00 gives 1 month (to 29 February), 1 day and 1
// hour; with hours alone it gives 721, if the clock does not change in between.
void QUELMARFrame::OnCalcDateDiff(wxCommandEvent&)
{
    WallTime first{};
    WallTime second{};
    // The second field is not read once the first has failed, so at most one message appears.
    if (!ReadDateField(m_firstDateField, first) || !ReadDateField(m_secondDateField, second))
        return;
    const UnitTexts texts = SplitDifference(first, second, m_settings.unitFlags);
    // Every field is written, and unchecked units have empty texts, so no value of an earlier
    // calculation stays behind.
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
        m_unitFields[unit]->SetValue(texts[unit]);
}
