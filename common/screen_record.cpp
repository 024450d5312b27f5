// The image of a screen record.
#include "common/screen_record.h"

#include <algorithm>

namespace kv {

ScreenImage ScreenRecord::Image() const {
  ScreenImage image;
  auto bytes = Bytes().subspan<kImageOffset, sizeof(ScreenImage)>();
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

// Overwrites only the image, which starts at offset 13 behind the name's length byte and 12
// characters; name and spare image keep their bytes.
void ScreenRecord::SetImage(const ScreenImage& image) {
  std::copy(image.begin(), image.end(),
            Bytes().subspan<kImageOffset, sizeof(ScreenImage)>().begin());
}

}  // namespace kv
