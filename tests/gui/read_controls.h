/*
 * Lists what the accessibility tests expect to hear for the controls of the notebook's pages. They
 * look up each entry by window name and compare the spoken name, in the language of the run, and
 * the label with what the tree gives. The comparison runs the other way too: an object that takes
 * the focus but has no entry here fails the test. A control that is added, renamed or translated
 * anew therefore needs its entry changed as well.
 */
#pragma once

#include <vector>

// What a screen reader says for each control a user can reach, page by page, in both languages: the
// tests read it from the accessibility tree on Linux and through MSAA under Wine.
struct ReadControl
{
    // Must be unique on its page, since what was read is stored under this name.
    const char* windowName;
    // Plain ASCII, because the test converts it without naming UTF-8, unlike the Russian text.
    const char* english;
    // UTF-8.
    const char* russian;
    // The label that labels the control, or none.
    const char* label;
};

// The first control of a page is where the Tab test clicks to begin its round, so it has to take
// the focus from a click.
struct ReadPage
{
    int page;
    std::vector<ReadControl> controls;
};

// A null label is an expectation too: ID_BUTTON1 must be labelled by nothing, while ID_TEXTCTRL1
// must be labelled by ID_STATICTEXT1 alone. The test also maps each label back to one control, so
// a label may appear only once on a page.
inline const ReadPage kReadPages[] = {
    {0,
     {
         {"ID_TEXTCTRL1", "Expression:", "Выражение:", "ID_STATICTEXT1"},
         {"ID_BUTTON1", "Calc", "Считать", nullptr},
         {"ID_TEXTCTRL4", "Dec:", "Dec:", "ID_STATICTEXT4"},
         {"ID_RADIOBUTTON3", "Decimal result", "Десятичный результат", nullptr},
         {"ID_TEXTCTRL2", "Hex:", "Hex:", "ID_STATICTEXT2"},
         {"ID_RADIOBUTTON1", "Hexadecimal result", "Шестнадцатеричный результат", nullptr},
         {"ID_TEXTCTRL3", "Bin:", "Bin:", "ID_STATICTEXT3"},
         {"ID_RADIOBUTTON2", "Binary result", "Двоичный результат", nullptr},
         {"ID_CHECKBOX1", "save history", "сохранять историю", nullptr},
         {"ID_LISTBOX1", "History", "История", "ID_STATICTEXT5"},
         {"ID_BUTTON2", "Clear", "Очистить", nullptr},
     }},
    {1,
     {
         {"ID_TEXTCTRL9", "First date", "Первая дата", nullptr},
         {"ID_BUTTON5", "Pick the first date from the calendar", "Взять первую дату из календаря", nullptr},
         {"ID_BUTTON7", "Calculate the first date", "Вычислить первую дату", nullptr},
         {"ID_TEXTCTRL10", "Second date", "Вторая дата", nullptr},
         {"ID_BUTTON6", "Pick the second date from the calendar", "Взять вторую дату из календаря", nullptr},
         {"ID_BUTTON8", "Calculate the second date", "Вычислить вторую дату", nullptr},
         {"ID_CALENDARCTRL1", "Calendar", "Календарь", nullptr},
         {"ID_CHECKLISTBOX1", "Units", "Единицы", nullptr},
         {"ID_TEXTCTRL16", "years", "лет", "ID_STATICTEXT17"},
         {"ID_TEXTCTRL15", "months", "месяцев", "ID_STATICTEXT16"},
         {"ID_TEXTCTRL7", "weeks", "недели", "ID_STATICTEXT9"},
         {"ID_TEXTCTRL11", "days", "дней", "ID_STATICTEXT10"},
         {"ID_TEXTCTRL12", "hours", "часов", "ID_STATICTEXT11"},
         {"ID_TEXTCTRL13", "minutes", "минуты", "ID_STATICTEXT12"},
         {"ID_TEXTCTRL14", "seconds", "секунды", "ID_STATICTEXT13"},
         {"ID_BUTTON4", "Calculate the difference", "Вычислить разницу", nullptr},
     }},
    {2,
     {
         {"ID_TEXTCTRL5", "Output format:", "Формат формат:", "ID_STATICTEXT6"},
         {"ID_TEXTCTRL6", "History format:", "Формат истории:", "ID_STATICTEXT7"},
         {"ID_TEXTCTRL8", "Date/Time format:", "Формат даты/времени:", "ID_STATICTEXT8"},
         {"ID_BUTTON3", "Save", "Сохранить", nullptr},
         // The box around the help window, titled "Help", is its label.
         {"ID_HTMLWINDOW1", "Help", "Помощь", "groupBox"},
#ifdef _WIN32
         {"ID_CHECKBOX2", "Run at Windows startup", "Загружать вместе с Windows", nullptr},
#else
         {"ID_CHECKBOX2", "Start at log-in", "Запускать при входе в систему", nullptr},
#endif
         {"ID_CHECKBOX3", "Hide on close", "Прятать, а не закрывать", nullptr},
     }},
};

