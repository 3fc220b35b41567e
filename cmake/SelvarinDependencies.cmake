# Third-party libraries, each as one imported target.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
find_package(GTest REQUIRED)
find_package(SQLite3 REQUIRED)
# The print spooler's own library: its answer to a job, which Qt's print back end ignores.
find_package(Cups REQUIRED)
find_package(benchmark QUIET)
find_package(PkgConfig REQUIRED)

find_library(SWE_LIBRARY NAMES swe REQUIRED)
find_path(SWE_INCLUDE_DIR NAMES swephexp.h PATH_SUFFIXES libswe REQUIRED)
add_library(swe::swe UNKNOWN IMPORTED)
set_target_properties(swe::swe PROPERTIES
    IMPORTED_LOCATION ${SWE_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${SWE_INCLUDE_DIR})

# The installed Swiss Ephemeris data files.
set(SWE_EPHE_DIR /usr/share/libswe/ephe)
