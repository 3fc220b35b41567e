#pragma once

class CUser;

// The kernel's state for the whole process: the one current user and the language of its texts.

// The current user; null when there is none.
CUser* CurrentUser();
// 1 English, 2 Danish; 1 at load.
int CurrentLanguage();
void SetCurrentLanguage(int language);

// Replaces the current user by one made from the birth data (offsets hours.minutes and coordinates
// degrees.minutes, positive west and north) and computes its natal chart; the result carries no
// information. A null name or place raises its CRequire and leaves the new user current with what
// was set before; when the user's views cannot open, no user is current.
int CreateCurrentUser(const char* firstName, const char* lastName, const char* place, int day, int month,
                      int year, int hour, int minute, int second, double longitude, double latitude,
                      double zone, double summer);
// Destroys the current user, if any.
void DeleteCurrentUser();
