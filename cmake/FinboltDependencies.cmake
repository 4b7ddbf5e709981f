# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
# vorbisenc's own pkg-config entry names only its library; the codec it drives lives in libvorbis
# and the container in libogg (the baker and the sound tests encode).
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# The window's X error handlers; SDL loads the same libX11 at run time.
pkg_check_modules(XLIB REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)

if(FINBOLT_TESTS)
  find_package(GTest REQUIRED)
  find_package(X11 REQUIRED)
endif()
if(FINBOLT_BENCH)
  find_package(benchmark REQUIRED)
  # The archive benchmark's reference reader only; the engine never links it.
  pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
endif()
# giflib is the GIF reference decoder of the image tests and benchmark only.
if(FINBOLT_TESTS OR FINBOLT_BENCH)
  pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif)
endif()
