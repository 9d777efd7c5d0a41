# The browser build (preset `web`, Emscripten's toolchain): the engine layer with the browser's back-end of
# platform/web/ in place of libcurl, Boost and SDL, SQLite and simdjson compiled from the sources that
# `tools/setup web` puts into build/web-deps/, and the game as static files in <build>/play/ (larkmoor.html, .js,
# .wasm and the assets packed into larkmoor.data).

set(LARKMOOR_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Sources made by tools/setup web")
foreach(file sqlite/sqlite3.c simdjson/simdjson.cpp)
    if(NOT EXISTS "${LARKMOOR_WEB_DEPS}/${file}")
        message(FATAL_ERROR "${LARKMOOR_WEB_DEPS}/${file} is missing: run tools/setup web")
    endif()
endforeach()

# nlohmann-json is header-only: Debian's copy, seen through a folder of its own so that no other system header
# reaches Emscripten's compiler.
set(LARKMOOR_NLOHMANN_DIR "/usr/include/nlohmann" CACHE PATH "nlohmann-json headers")
if(NOT EXISTS "${LARKMOOR_NLOHMANN_DIR}/json.hpp")
    message(FATAL_ERROR "nlohmann/json.hpp not found in ${LARKMOOR_NLOHMANN_DIR}: run tools/setup web")
endif()
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
file(CREATE_LINK "${LARKMOOR_NLOHMANN_DIR}" "${web_include}/nlohmann" SYMBOLIC)
add_library(larkmoor_web_nlohmann INTERFACE)
target_include_directories(larkmoor_web_nlohmann SYSTEM INTERFACE "${web_include}")

# Every program is compiled with exceptions (the JSON reader reports through them) and without threads.
set(LARKMOOR_WEB_FLAGS -fexceptions -mtail-call)
target_compile_options(larkmoor_options INTERFACE ${LARKMOOR_WEB_FLAGS} -Wno-unused-command-line-argument -Wno-deprecated-experimental-coroutine
    "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/compat/FloatFromChars.h")

add_library(larkmoor_web_sqlite STATIC "${LARKMOOR_WEB_DEPS}/sqlite/sqlite3.c")
target_include_directories(larkmoor_web_sqlite SYSTEM PUBLIC "${LARKMOOR_WEB_DEPS}/sqlite")
# One thread, no extensions, and a rollback journal (the write-ahead log needs shared memory between processes).
target_compile_definitions(larkmoor_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL
    SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(larkmoor_web_sqlite PRIVATE -w -Os)

add_library(larkmoor_web_simdjson STATIC "${LARKMOOR_WEB_DEPS}/simdjson/simdjson.cpp")
target_include_directories(larkmoor_web_simdjson SYSTEM PUBLIC "${LARKMOOR_WEB_DEPS}/simdjson")
target_compile_definitions(larkmoor_web_simdjson PUBLIC SIMDJSON_THREADS_ENABLED=0)
target_compile_options(larkmoor_web_simdjson PRIVATE -w ${LARKMOOR_WEB_FLAGS})

# The engine layer: the platform's own sources but the desktop's network clients, with the browser's.
file(GLOB platform_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/*.cpp")
list(REMOVE_ITEM platform_sources
    "${PROJECT_SOURCE_DIR}/platform/HttpClient.cpp"
    "${PROJECT_SOURCE_DIR}/platform/WebSocketClient.cpp")
file(GLOB web_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/*.cpp")
# The animator looks are plain functions, shared with the SDL back-end.
list(APPEND web_sources "${PROJECT_SOURCE_DIR}/platform/sdl/AnimationLook.cpp")
add_library(larkmoor_platform STATIC ${platform_sources} ${web_sources})
target_link_libraries(larkmoor_platform PUBLIC larkmoor_options larkmoor_web_nlohmann larkmoor_web_sqlite)
# The desktop headers the platform sources include that the browser has not (a stack walker).
target_include_directories(larkmoor_platform SYSTEM BEFORE PRIVATE "${PROJECT_SOURCE_DIR}/platform/web/compat")

larkmoor_glob_library(larkmoor_ink platform/ink LIBS larkmoor_platform larkmoor_web_nlohmann larkmoor_web_simdjson)
larkmoor_glob_library(larkmoor_game "dialogue;records;profile;world;avatar;rooms;play;shell"
    LIBS larkmoor_platform larkmoor_ink)

set(web_dir "${PROJECT_SOURCE_DIR}/platform/web")
add_executable(larkmoor "${PROJECT_SOURCE_DIR}/app/larkmoor/WebMain.cpp")
set_target_properties(larkmoor PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/play")
target_link_libraries(larkmoor PRIVATE larkmoor_options larkmoor_platform larkmoor_ink
    "-Wl,--whole-archive" larkmoor_game "-Wl,--no-whole-archive")
# The assets the game reads as files (scenes, stories, locales, data, pictures, sounds), packed into one download;
# the ink sources and notes stay out.
target_link_options(larkmoor PRIVATE ${LARKMOOR_WEB_FLAGS}
    "SHELL:--shell-file ${web_dir}/shell.html"
    "SHELL:--js-library ${web_dir}/larkmoor.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.ink" "SHELL:--exclude-file *.md" "SHELL:--exclude-file *.example.json"
    -lidbfs.js -lwebsocket.js
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8','ccall']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
set_property(TARGET larkmoor APPEND PROPERTY LINK_DEPENDS "${web_dir}/shell.html" "${web_dir}/larkmoor.js")
