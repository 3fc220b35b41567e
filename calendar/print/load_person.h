#pragma once

#include <string>

class TDataCollection;
class THoroscope;

// Loads the person (FirstName, LastName) of the person table NAME into Horoscope: names, birth
// place and state, birth date and time, coordinates, zone and summer time, and the Gregorian start
// of the place. The horoscope keeps its on/off state. Answers false, the horoscope untouched, when
// the table is closed, lacks the person, or holds a birth value that is no number or that the
// horoscope refuses.
bool LoadPersonIntoHoroscope(TDataCollection& Data, const std::string& FirstName, const std::string& LastName,
                             THoroscope& Horoscope);
// The same from the program's table collection; false while there is none.
bool LoadPersonIntoHoroscope(const std::string& FirstName, const std::string& LastName, THoroscope& Horoscope);
