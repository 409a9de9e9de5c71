// The 101 card pictures: Green (the mat) and karuta0 .. karuta99 (the faces, by PoemNum).
//
// Each accessor loads its picture by name at the first call that finds it not yet loaded, and from
// then on hands out the same shared picture. A load that gives nothing is tried again next call.
#pragma once

#include "platform/picture.h"
#include "platform/types.h"

platform::PicturePtr Green();

#define NIMBREL_DECLARE_CARD_FACE(N) platform::PicturePtr karuta##N();
#define NIMBREL_CARD_FACES_10(D)                                                      \
  NIMBREL_DECLARE_CARD_FACE(D##0) NIMBREL_DECLARE_CARD_FACE(D##1)                     \
  NIMBREL_DECLARE_CARD_FACE(D##2) NIMBREL_DECLARE_CARD_FACE(D##3)                     \
  NIMBREL_DECLARE_CARD_FACE(D##4) NIMBREL_DECLARE_CARD_FACE(D##5)                     \
  NIMBREL_DECLARE_CARD_FACE(D##6) NIMBREL_DECLARE_CARD_FACE(D##7)                     \
  NIMBREL_DECLARE_CARD_FACE(D##8) NIMBREL_DECLARE_CARD_FACE(D##9)
NIMBREL_DECLARE_CARD_FACE(0) NIMBREL_DECLARE_CARD_FACE(1) NIMBREL_DECLARE_CARD_FACE(2)
NIMBREL_DECLARE_CARD_FACE(3) NIMBREL_DECLARE_CARD_FACE(4) NIMBREL_DECLARE_CARD_FACE(5)
NIMBREL_DECLARE_CARD_FACE(6) NIMBREL_DECLARE_CARD_FACE(7) NIMBREL_DECLARE_CARD_FACE(8)
NIMBREL_DECLARE_CARD_FACE(9)
NIMBREL_CARD_FACES_10(1) NIMBREL_CARD_FACES_10(2) NIMBREL_CARD_FACES_10(3)
NIMBREL_CARD_FACES_10(4) NIMBREL_CARD_FACES_10(5) NIMBREL_CARD_FACES_10(6)
NIMBREL_CARD_FACES_10(7) NIMBREL_CARD_FACES_10(8) NIMBREL_CARD_FACES_10(9)
#undef NIMBREL_CARD_FACES_10
#undef NIMBREL_DECLARE_CARD_FACE

namespace nimbrel {

// The face accessor of PoemNum n (karuta0 for 0, ... karuta99 for 99); n must lie in 0..99.
platform::PicturePtr CardFace(platform::Integer n);

}  // namespace nimbrel
