#ifndef ONDRIX_H
#define ONDRIX_H

/* The import library that the installer loads with dlopen after it has put a new installation in
 * place. Texts are UTF-8 and zero-terminated; neither function reports anything to the caller. */

#ifdef __cplusplus
extern "C" {
#endif

/* Makes language (a two-letter code such as "UK" or "DK") the program's interface language in
 * appDir/KIV.INI and stdDir/KIV.STD, the file names matched without regard to case. An empty
 * folder skips its file; a missing file is created. */
void SetAppDefaultLanguage(const char* appDir, const char* stdDir, const char* language);

/* Shows the modal import dialog that appends the persons of earlier installations to the person
 * table in destDir. folders is a null-terminated array of the earlier installations' table
 * folders (a null pointer is an empty list); appName heads the caption; language names the
 * dialog's language ("English", "Dutch", "German", "French", "Norwegian", "Swedish",
 * "Portuguese", "Danish", "Spanish"). Uses the caller's QApplication when there is one; without
 * a display it returns at once. */
void ShowUI(const char* const* folders, const char* destDir, const char* appName, const char* language);

#ifdef __cplusplus
}
#endif

#endif
