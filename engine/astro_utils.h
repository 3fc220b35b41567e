#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "date_time.h"
#include "geometry.h"

// Free routines shared by the chart engine and the windows. Angles are radians unless stated.

constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRadFactor = 0.0174532925;
constexpr double DaysPerJulianCentury = 36525.0;
constexpr double SiderealFactor = 1.0 + 1.0 / 365.242195;
constexpr double DefaultObliquity = 0.409209;

// The unit-wide obliquity of the ecliptic (radians), rewritten by time computations.
extern double Obliquity;

double DegToRad(double x);
double RadToDeg(double x);
// sin x / cos x; 0 where cos x is 0.
double SafeTan(double x);
int SignOf(double x);
// The angle of the vector (x, y) in [0, 2π).
double ArcTan2Pos(double x, double y);
// Ecliptic longitude of the ecliptic point with right ascension a, for obliquity eps.
double EquatorialToEcliptic(double a, double eps);
double EquatorialToEcliptic(double a);
// arctan(x / √(1 − x²)); |x| ≥ 1 is the caller's concern.
double ArcSinX(double x);
double ArcCosX(double x);
double NormalizeAngleOnce(double x);
// Into [0, 2π].
double NormalizeAngle(double x);
double ReduceHalfTurn(double x);
// a plus the sidereal rotation in T Julian centuries.
double SiderealAngle(double a, double T);
// x in degrees → sign 0..11 and the degrees within it.
void LongitudeToSign(double x, std::uint8_t& sign, double& rest);

// Pascal's Int and Frac: toward zero, keeping the sign.
double Int(double x);
double Frac(double x);
// Pascal's Round: to the nearest integer, halves to even.
int Round(double x);

// D.MM (4.16 is 4° 16′) to decimal degrees and back.
double DegMinToDecimal(double x);
double DecimalToDegMin(double x);
// The largest zone and summer-time offsets, in hours, that a chart takes (Kiritimati is 14 hours
// east, the Chatham Islands 12.45).
constexpr int MaxZoneHours = 14, MaxSummerHours = 12;
// True for a zone offset in H.MM from −14.00 to +14.00 with minutes below 60.
bool IsZoneOffset(double x);
// True for an offset of hours*100 + minutes, of either sign, of at most maxHours hours with
// minutes below 60.
bool IsOffsetWithin(int hundredths, int maxHours);
// D.MMSS to decimal degrees and back; the way back rounds to whole seconds.
double DegMinSecToDecimal(double x);
double DecimalToDegMinSec(double x);

// Julian day at 0h of YYYYMMDD (Meeus).
double JulianDayFromYMD(int yyyymmdd, bool gregorian);
// Julian day of a fractional day of a month.
double JulianDayFromParts(int year, int month, bool gregorian, double day);
// YYYYMMDD of a Julian day; Gregorian from day number threshold on (1500 makes every date Gregorian).
// 0 for a Julian day beyond ±70,000,000 (NaN among them).
int YMDFromJulianDay(double threshold, double jd);
// Days since 1 January 1900 (= 0), held within ±2^30 so that a caller may add some days.
int DMYToDaySerial(int day, int month, int year, bool julian);

// The locale's formats: the short date ("dd/MM/yyyy", letters d, M, y) and the long time
// ("HH:mm:ss", letters h/H, m, s and AP/ap).
struct DateTimeFormats {
    std::string shortDate = "dd/MM/yyyy";
    std::string longTime = "HH:mm:ss";
};

// The date in the short date format; out-of-range parts become 2000, 11 and 16;
// a day the month does not have raises EConvertError.
std::string YMDToDateText(int yyyymmdd, const DateTimeFormats& formats);
// Date YYYY.MMDD and time HH.MMSS as "date time".
std::string DateTimeText(double date, double time, const DateTimeFormats& formats);
// A moment as its date, with the time after it unless that is midnight.
std::string DateTimeToText(TDateTime moment, const DateTimeFormats& formats);

// The user's data folder root ($XDG_DATA_HOME or ~/.local/share) with a trailing slash; empty when unknown.
std::string GetLocalAppDataFolder();
// The folder of the settings file and the tables, with a trailing slash.
std::string GetUserDataFolder();
// The program folder (that of the running executable), with a trailing slash.
std::string GetProgramFolder();

// Two characters: the low byte, then the high byte.
std::string WordToCode(std::uint16_t w);
// The first two bytes as a little-endian signed 16-bit value.
std::int16_t CodeToWord(std::string_view code);
int BoolToInt(bool b);
// A colour from red, green and blue.
int PackBytes3(int a, int b, int c);
// "0" + n for 0..9, else the plain decimal text.
std::string TwoDigitText(int n);
// A decimal integer with an optional sign and nothing else; nullopt for any other text.
std::optional<int> StrToIntOrNone(std::string_view text);
int StrToIntOrZero(std::string_view text);
// The part before (before) or after the first ch; empty when ch does not occur.
std::string TextAroundChar(std::string_view text, bool before, char ch);
void SetRectLTRB(int left, int top, int right, int bottom, TRect& rect);
// "_" and "*" become blanks; trailing blanks, commas and full stops go.
std::string CleanNameText(std::string_view text);
// "%4.2f" of x truncated to hundredths.
std::string FormatTwoDecimals(double x);
std::string TrimRightBlanks(std::string_view text);
std::string TrimLeftBlanks(std::string_view text);
