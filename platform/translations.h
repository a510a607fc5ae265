#pragma once

// Makes the active translations object read the program's own catalogues
// (domain "CALCULATOR") from data carried inside the program file.
void InstallTranslationsLoader();
