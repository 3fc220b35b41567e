// Writes every city of the geonames library as one tab-separated line:
// name, state, country, country code, tz zone, latitude, longitude, population.
// Usage: geonames_dump LANGUAGE OUTPUT  (LANGUAGE "en" for the library's own names, "da" for Danish)
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <geonames.h>

namespace {

// Tabs and line breaks would break the line format; none is expected in names.
void put(FILE* out, const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) std::fputc(*p == '\t' || *p == '\n' || *p == '\r' ? ' ' : *p, out);
    std::fputc('\t', out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LANGUAGE OUTPUT\n", argv[0]);
        return 2;
    }
    // The library translates its names through the message catalogue of the language asked for.
    if (std::strcmp(argv[1], "en") == 0)
        unsetenv("LANGUAGE");
    else
        setenv("LANGUAGE", argv[1], 1);
    std::setlocale(LC_ALL, "C.UTF-8");

    FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    const int count = geonames_get_n_cities();
    for (int i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        put(out, geonames_city_get_name(city));
        put(out, geonames_city_get_state(city));
        put(out, geonames_city_get_country(city));
        put(out, geonames_city_get_country_code(city));
        put(out, geonames_city_get_timezone(city));
        std::fprintf(out, "%.5f\t%.5f\t%u\n", geonames_city_get_latitude(city), geonames_city_get_longitude(city),
                     geonames_city_get_population(city));
        geonames_city_free(city);
    }
    if (std::fclose(out) != 0 || count == 0) {
        std::fprintf(stderr, "%s: no cities written\n", argv[2]);
        return 1;
    }
    return 0;
}
