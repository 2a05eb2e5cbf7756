# The browser build's libraries, compiled straight from Debian's unpacked sources with emcc: no configure
# step (their checks are one compiler call each and cost minutes), only the pieces the game calls.
# Called by scripts/web-build: make -f web/deps.mk SRC=<unpacked sources> OUT=<prefix> FLAGS="..."
# SRC holds one folder per source package, named without its version (zlib, libpng1.6, ...).

SRC ?= build/web-deps/src
OUT ?= build/web-deps/prefix
FLAGS ?= -O2
OBJ := $(OUT)/obj
INC := $(OUT)/include
LIB := $(OUT)/lib
HERE := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
CC := emcc
CXX := em++
AR := emar

libs := z png freetype ogg vorbis SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d polyclipping
all: $(libs:%=$(LIB)/lib%.a) $(INC)/nlohmann/json.hpp

# $(call objects,lib,sources): each source's object under $(OBJ)/lib/.
objects = $(patsubst $(SRC)/%,$(OBJ)/$(1)/%.o,$(2))

define library
$(LIB)/lib$(1).a: $(call objects,$(1),$(2))
	@mkdir -p $$(@D)
	rm -f $$@ && $(AR) rcs $$@ $$^
$(OBJ)/$(1)/%.c.o: $(SRC)/%.c | headers
	@mkdir -p $$(@D)
	$(CC) $(FLAGS) $(3) -c $$< -o $$@
$(OBJ)/$(1)/%.cpp.o: $(SRC)/%.cpp | headers
	@mkdir -p $$(@D)
	$(CXX) $(FLAGS) -std=c++17 -fwasm-exceptions $(3) -c $$< -o $$@
endef

z := $(SRC)/zlib
z_src := $(addprefix $(z)/,adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
  infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
$(eval $(call library,z,$(z_src),-DHAVE_UNISTD_H -DHAVE_STDARG_H))

png := $(SRC)/libpng1.6
png_src := $(addprefix $(png)/,png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
  pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
$(eval $(call library,png,$(png_src),-I$(INC)))

ft := $(SRC)/freetype
ft_src := $(addprefix $(ft)/src/,base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c \
  base/ftbitmap.c base/ftglyph.c base/ftstroke.c base/ftsynth.c base/ftmm.c base/ftgasp.c \
  truetype/truetype.c sfnt/sfnt.c smooth/smooth.c psnames/psnames.c gzip/ftgzip.c)
$(eval $(call library,freetype,$(ft_src),-DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB -I$(INC) -I$(ft)/include \
  -DFT_CONFIG_MODULES_H='"$(HERE)/freetype-modules.h"'))

ogg := $(SRC)/libogg
ogg_src := $(addprefix $(ogg)/src/,bitwise.c framing.c)
$(eval $(call library,ogg,$(ogg_src),-I$(INC)))

vorbis := $(SRC)/libvorbis
vorbis_src := $(addprefix $(vorbis)/lib/,mdct.c smallft.c block.c envelope.c window.c lsp.c lpc.c analysis.c \
  synthesis.c psy.c info.c floor1.c floor0.c res0.c mapping0.c registry.c codebook.c sharedbook.c lookup.c \
  bitrate.c vorbisfile.c)
$(eval $(call library,vorbis,$(vorbis_src),-I$(INC) -I$(vorbis)/lib -Wno-everything))

# SDL's own configuration header picks SDL_config_emscripten.h: no threads, WebGL 2D renderer, the browser's
# audio, dummy and disk audio drivers.
sdl := $(SRC)/libsdl2
sdl_dirs := . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
  filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten loadso/dlopen locale \
  locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2 render/software \
  sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb
sdl_src := $(foreach d,$(sdl_dirs),$(wildcard $(sdl)/src/$(d)/*.c))
$(eval $(call library,SDL2,$(sdl_src),-I$(sdl)/include -I$(sdl)/src -Wno-everything))

img := $(SRC)/libsdl2-image
img_src := $(filter-out %/IMG_WIC.c %/showanim.c %/showimage.c,$(wildcard $(img)/*.c))
$(eval $(call library,SDL2_image,$(img_src),-DLOAD_PNG -I$(INC) -I$(INC)/SDL2))

ttf := $(SRC)/libsdl2-ttf
$(eval $(call library,SDL2_ttf,$(ttf)/SDL_ttf.c,-DTTF_USE_HARFBUZZ=0 -I$(INC)/SDL2 -I$(INC)/freetype2))

mix := $(SRC)/libsdl2-mixer
mix_src := $(addprefix $(mix)/src/,mixer.c music.c effects_internal.c effect_position.c \
  effect_stereoreverse.c utils.c codecs/load_aiff.c codecs/load_voc.c codecs/mp3utils.c codecs/music_wav.c codecs/music_ogg.c)
$(eval $(call library,SDL2_mixer,$(mix_src),-DMUSIC_WAV -DMUSIC_OGG -I$(mix)/include -I$(mix)/src \
  -I$(mix)/src/codecs -I$(INC) -I$(INC)/SDL2))

b2 := $(SRC)/box2d
b2_src := $(shell find $(b2)/src -name '*.cpp' 2>/dev/null)
$(eval $(call library,box2d,$(b2_src),-I$(b2)/include -I$(b2)/src))

clip := $(SRC)/libpolyclipping
$(eval $(call library,polyclipping,$(clip)/cpp/clipper.cpp,))

$(INC)/nlohmann/json.hpp: | headers
	@mkdir -p $(@D)
	cp -r $(SRC)/nlohmann-json3/single_include/nlohmann/. $(@D)/

# Every library's public headers, where the game's includes expect them.
.PHONY: headers
headers: $(INC)/.headers
$(INC)/.headers:
	@mkdir -p $(INC)/SDL2 $(INC)/freetype2 $(INC)/ogg $(INC)/vorbis $(INC)/polyclipping
	cp $(z)/zlib.h $(z)/zconf.h $(INC)/
	cp $(png)/png.h $(png)/pngconf.h $(INC)/ && cp $(png)/scripts/pnglibconf.h.prebuilt $(INC)/pnglibconf.h
	cp -r $(ft)/include/. $(INC)/freetype2/
	cp $(ogg)/include/ogg/ogg.h $(ogg)/include/ogg/os_types.h $(INC)/ogg/ && cp $(HERE)/ogg-types.h $(INC)/ogg/config_types.h
	cp $(vorbis)/include/vorbis/codec.h $(vorbis)/include/vorbis/vorbisfile.h $(INC)/vorbis/
	cp $(sdl)/include/*.h $(INC)/SDL2/
	cp $(img)/SDL_image.h $(INC)/SDL2/
	cp $(ttf)/SDL_ttf.h $(INC)/SDL2/
	cp $(mix)/include/SDL_mixer.h $(INC)/SDL2/
	cp -r $(b2)/include/box2d $(INC)/
	cp $(clip)/cpp/clipper.hpp $(INC)/polyclipping/
	touch $@
