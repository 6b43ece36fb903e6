#pragma once

// Rows of the text table used by the main window and the program's own
// dialogs. The numbers are those of the language files.
namespace ShellTexts {

// Main window
inline constexpr int Begin = 0;
inline constexpr int FirstStep = 1;  // "Step 1" to "Step 5" follow
inline constexpr int NoProjectOpen = 9;
inline constexpr int UseFirstStep = 10;
inline constexpr int ProjectOpen = 11;
inline constexpr int AboutHint = 12;
inline constexpr int OptionsHint = 13;
inline constexpr int CloseHint = 14;
inline constexpr int NewVersionLink = 16;
inline constexpr int NewProject = 17;
inline constexpr int OpenProject = 18;
inline constexpr int Communication = 19;
inline constexpr int UpdateDevice = 20;
inline constexpr int GsdmlFile = 21;
inline constexpr int AccessTable = 28;

// Create New Configuration
inline constexpr int NewProjectTitle = 38;
inline constexpr int NewProjectDescription = 39;
inline constexpr int NewProjectName = 40;
inline constexpr int NewProjectOk = 41;
inline constexpr int NewProjectCancel = 42;
inline constexpr int NameNotValid = 43;
inline constexpr int NameExists = 44;
inline constexpr int NameEmpty = 45;

// Open Configuration
inline constexpr int OpenProjectTitle = 46;
inline constexpr int OpenProjectDescription = 47;
inline constexpr int OpenProjectList = 48;
inline constexpr int OpenProjectOk = 49;
inline constexpr int OpenProjectCancel = 50;

// Software Options
inline constexpr int OptionsTitle = 51;
inline constexpr int OptionsDescription = 52;
inline constexpr int LanguageTab = 53;
inline constexpr int ConnectionTab = 54;
inline constexpr int SelectedLanguage = 55;
inline constexpr int Page = 56;
inline constexpr int PageOf = 57;
inline constexpr int Previous = 58;
inline constexpr int Next = 59;
inline constexpr int EnableConnection = 60;
inline constexpr int EnableUpdateCheck = 61;
inline constexpr int CheckNow = 62;
inline constexpr int OptionsOk = 63;
inline constexpr int OptionsCancel = 64;
inline constexpr int NewVersionAvailable = 65;
inline constexpr int NoNewVersion = 66;
// "Change language from " + current + " to " + new + "?"
inline constexpr int ChangeLanguageFrom = 67;
inline constexpr int ChangeLanguageTo = 68;
inline constexpr int ChangeLanguageEnd = 69;
inline constexpr int AdvancedTab = 855;
inline constexpr int AdvancedFunctions = 856;

// Messages this configurator adds (rows 1900-1919)
inline constexpr int SettingsNotSaved = 1900;
inline constexpr int ProjectNotValid = 1901;
inline constexpr int ImageNotBuilt = 1902;

// Folders that start-up could not make ready (rows 2210-2224)
inline constexpr int FoldersUnusable = 2210;
inline constexpr int FolderNotCreated = 2211;
inline constexpr int FolderNotWritable = 2212;

// Keyboard and language (rows 2225-2239)
inline constexpr int ChangeLanguageTitle = 2225;  // title of the language question

}  // namespace ShellTexts
