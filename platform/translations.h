#pragma once

class wxString;
class wxTranslationsLoader;

// Makes the active translations object read the program's own catalogues
// (domain "CALCULATOR") from data carried inside the program file.
void InstallTranslationsLoader();

// For the systems' loaders: the reader of the catalogues carried inside the program file, one a system.
wxTranslationsLoader* CreateProgramTranslationsLoader();

// True for the language that the program's locale settled on, and for any while it has none: for the
// default language the toolkit offers the closest variant it has (ru_RU to ru_UA), which the program must
// not take.
bool IsTheLocalesLanguage(const wxString& language);
