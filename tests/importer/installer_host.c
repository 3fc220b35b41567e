/* An installer's side of the import library: loads it by path, finds the two entry points by
 * name and calls one of them.
 *   installer_host LIBRARY language APPDIR STDDIR CODE
 *   installer_host LIBRARY show
 * Prints "returned" once the call has come back. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

typedef void (*SetLanguageFunction)(const char*, const char*, const char*);
typedef void (*ShowFunction)(const char* const*, const char*, const char*, const char*);

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s LIBRARY language APPDIR STDDIR CODE | LIBRARY show\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    SetLanguageFunction setLanguage = (SetLanguageFunction)dlsym(library, "SetAppDefaultLanguage");
    ShowFunction show = (ShowFunction)dlsym(library, "ShowUI");
    if (!setLanguage || !show) {
        fprintf(stderr, "entry point missing\n");
        return 1;
    }
    if (strcmp(argv[2], "language") == 0 && argc == 6) {
        setLanguage(argv[3], argv[4], argv[5]);
    } else if (strcmp(argv[2], "show") == 0) {
        show(NULL, "/nonexistent", "Selvarin", "English");
    } else {
        return 2;
    }
    printf("returned\n");
    fflush(stdout);
    return 0;
}
