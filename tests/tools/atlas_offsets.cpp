// Answers, for lines "ZoneRef SummerRef YYYYMMDD HHMMSS" on standard input, the zone and summer
// offsets (H.MM) of the place's definitions as the program computes them.
// Usage: atlas_offsets DATABASE_FOLDER LANGUAGE
#include <iostream>
#include <sstream>

#include "kiv_data.h"
#include "kiv_setup.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " DATABASE_FOLDER LANGUAGE\n";
        return 2;
    }
    TKivSetup settings("", "");
    TDataCollection collection(nullptr, argv[1], settings);
    collection.SetLanguage(argv[2]);
    collection.SetActive(true);
    std::string line;
    std::cout.precision(10);
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string zoneRef, summerRef;
        int date = 0, time = 0;
        in >> zoneRef >> summerRef >> date >> time;
        double zone = 0, summer = 0;
        if (collection.ZONEID().FindKey({zoneRef}))
            zone = collection.GetZoneTime(collection.ZONEID().FieldByName("ZoneName").AsString(), date);
        if (collection.SUMMERID().FindKey({summerRef}))
            summer = collection.GetSummerTime(collection.SUMMERID().FieldByName("SummerName").AsString(), date, time);
        std::cout << zone << '\t' << summer << '\n';
    }
    return 0;
}
