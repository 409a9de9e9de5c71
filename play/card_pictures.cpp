// The 101 card picture accessors, each with its own first-use mark and cached picture.
#include "play/card_pictures.h"

#include <array>
#include <string>

#include "platform/exceptions.h"

namespace {

// One accessor's steps. A picture, once loaded, is kept for the run; nothing (a missing or
// undecodable file) is not kept, so the next call loads again. An exception from the load
// passes on before `pic` is touched, so it caches nothing either.
platform::PicturePtr CachedPicture(bool& first_use_done, platform::PicturePtr& pic,
                                   const char* name) {
  if (!first_use_done) {
    first_use_done = true;
    pic = nullptr;
  }
  if (!pic) pic = platform::Picture::FromResource(name);
  return pic;
}

}  // namespace

#define NIMBREL_DEFINE_PICTURE(FN, NAME)                        \
  platform::PicturePtr FN() {                                   \
    static bool first_use_done = false;                         \
    static platform::PicturePtr pic;                            \
    return CachedPicture(first_use_done, pic, NAME);            \
  }
#define NIMBREL_DEFINE_CARD_FACE(N) NIMBREL_DEFINE_PICTURE(karuta##N, "karuta" #N)
#define NIMBREL_CARD_FACES_10(D)                                              \
  NIMBREL_DEFINE_CARD_FACE(D##0) NIMBREL_DEFINE_CARD_FACE(D##1)               \
  NIMBREL_DEFINE_CARD_FACE(D##2) NIMBREL_DEFINE_CARD_FACE(D##3)               \
  NIMBREL_DEFINE_CARD_FACE(D##4) NIMBREL_DEFINE_CARD_FACE(D##5)               \
  NIMBREL_DEFINE_CARD_FACE(D##6) NIMBREL_DEFINE_CARD_FACE(D##7)               \
  NIMBREL_DEFINE_CARD_FACE(D##8) NIMBREL_DEFINE_CARD_FACE(D##9)

NIMBREL_DEFINE_PICTURE(Green, "Green")
NIMBREL_DEFINE_CARD_FACE(0) NIMBREL_DEFINE_CARD_FACE(1) NIMBREL_DEFINE_CARD_FACE(2)
NIMBREL_DEFINE_CARD_FACE(3) NIMBREL_DEFINE_CARD_FACE(4) NIMBREL_DEFINE_CARD_FACE(5)
NIMBREL_DEFINE_CARD_FACE(6) NIMBREL_DEFINE_CARD_FACE(7) NIMBREL_DEFINE_CARD_FACE(8)
NIMBREL_DEFINE_CARD_FACE(9)
NIMBREL_CARD_FACES_10(1) NIMBREL_CARD_FACES_10(2) NIMBREL_CARD_FACES_10(3)
NIMBREL_CARD_FACES_10(4) NIMBREL_CARD_FACES_10(5) NIMBREL_CARD_FACES_10(6)
NIMBREL_CARD_FACES_10(7) NIMBREL_CARD_FACES_10(8) NIMBREL_CARD_FACES_10(9)

#undef NIMBREL_CARD_FACES_10
#undef NIMBREL_DEFINE_CARD_FACE
#undef NIMBREL_DEFINE_PICTURE

namespace nimbrel {

namespace {

using FaceAccessor = platform::PicturePtr (*)();

#define NIMBREL_FACE_ROW(D)                                                             \
  &karuta##D##0, &karuta##D##1, &karuta##D##2, &karuta##D##3, &karuta##D##4, &karuta##D##5, \
      &karuta##D##6, &karuta##D##7, &karuta##D##8, &karuta##D##9

constexpr std::array<FaceAccessor, 100> kFaces{
    &karuta0,         &karuta1,         &karuta2,         &karuta3,         &karuta4,
    &karuta5,         &karuta6,         &karuta7,         &karuta8,         &karuta9,
    NIMBREL_FACE_ROW(1), NIMBREL_FACE_ROW(2), NIMBREL_FACE_ROW(3), NIMBREL_FACE_ROW(4),
    NIMBREL_FACE_ROW(5), NIMBREL_FACE_ROW(6), NIMBREL_FACE_ROW(7), NIMBREL_FACE_ROW(8),
    NIMBREL_FACE_ROW(9)};

#undef NIMBREL_FACE_ROW

}  // namespace

platform::PicturePtr CardFace(platform::Integer n) {
  if (n < 0 || n > 99)
    throw platform::OutOfBoundsException("card face " + std::to_string(n) + " outside 0..99");
  return kFaces[static_cast<std::size_t>(n)]();
}

}  // namespace nimbrel
