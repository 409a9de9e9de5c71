// The card slots' pictures: the canvases' Open and Paint handlers and KarutaWindow::Fuda.
#include "play/card_pictures.h"
#include "window/karuta_window.h"

namespace nimbrel {

namespace {

// A canvas shows its backdrop stretched over its whole area, each axis by its own factor;
// the areas to redraw are ignored, since every Paint draws the whole canvas.
void PaintBackdrop(platform::Canvas& canvas, platform::Graphics& g) {
  const platform::PicturePtr pic = canvas.Backdrop();
  if (!pic) return;
  g.DrawPicture(pic, 0.0, 0.0, static_cast<Double>(canvas.Width()),
                static_cast<Double>(canvas.Height()), 0.0, 0.0, static_cast<Double>(pic->Width()),
                static_cast<Double>(pic->Height()));
}

}  // namespace

// Mats and cards both open on the mat picture; a card takes its face at each deal.
void KarutaWindow::CardCanvas_Open(platform::Canvas& sender) { sender.SetBackdrop(::Green()); }

void KarutaWindow::CardCanvas_Paint(platform::Canvas& sender, platform::Graphics& g,
                                    const std::vector<platform::Rect>& /*areas*/) {
  PaintBackdrop(sender, g);
}

void KarutaWindow::FudaCanvas_Open(platform::Canvas& sender) { sender.SetBackdrop(::Green()); }

void KarutaWindow::FudaCanvas_Paint(platform::Canvas& sender, platform::Graphics& g,
                                    const std::vector<platform::Rect>& /*areas*/) {
  PaintBackdrop(sender, g);
}

void KarutaWindow::Fuda(Integer i) {
  const Integer poem_num = FudaNum(i);
  if (poem_num < 0 || poem_num > 99) return;  // no card of that number: the slot stays as it is
  FudaCanvas(i)->SetBackdrop(CardFace(poem_num));
}

}  // namespace nimbrel
