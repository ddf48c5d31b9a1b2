// Paints the portable picture onto the page's canvas at the device's scale, keeping each piece
// of art it painted so a redraw only copies images; the first picture at a scale comes quickly
// as a preview and is painted in full a frame later.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/art.hpp"
#include "art/colour.hpp"
#include "art/dialog_look.hpp"
#include "frontends/web/text_layout.hpp"
#include "platform/dialog_layout.hpp"
#include "platform/hole_sets.hpp"
#include "platform/picture.hpp"

namespace pegleap::web {

class PicturePainter {
 public:
  // The canvas's device pixels per logical pixel; a new scale forgets the art painted so far.
  void setScale(double scale);
  double scale() const { return scale_; }

  // Paints the picture. The first time at a scale (the game's start, a turn of the phone), when
  // its backdrop has not been painted ahead, the art is painted at a third of the resolution and
  // stretched (the text is drawn as ever): a ninth of the pixels, ready several times sooner,
  // the same picture a little soft. previewing() is then true until the next paint, which
  // paints the art in full and forgets the preview's. The page lets art away from the screen
  // rest (canvas.js): when an image the picture shows rests, nothing is drawn, the page is asked
  // to wake every such image, and paint is false; paint again once they are woken.
  bool paint(const Picture& picture);
  // An image whose rest could not be ended (its file could not be read back): forgotten, and so
  // painted again where it is next shown. The felt takes the bands drawn over it with it.
  void forget(int id);
  // The number an image is kept under: a backdrop's by its number, kPlainFelt the felt's; 0
  // when there is none.
  int backdropImage(int backdrop) const;
  bool previewing() const { return previewing_; }
  // A backdrop painted elsewhere (a worker, or an earlier launch) at `scale`, whole or as its
  // band of ornaments (art::ornamentRows), which is drawn over the plain felt and so is taken
  // only once the felt is: the number to keep its pixels under (canvas.js), or 0 when it is not
  // wanted (another scale now, painted already, no felt yet, or not of either size).
  int adoptBackdrop(Backdrop backdrop, double scale, int width, int height);
  // Whether a backdrop (or the plain felt, kPlainFelt) of that size is one this painter takes.
  bool backdropFits(int backdrop, double scale, int width, int height) const;
  // The plain felt painted elsewhere at `scale`: the number to keep it under, or 0.
  int adoptFelt(double scale, int width, int height);
  // Once the felt is kept: each whole backdrop is cut down to its band of ornaments, which over
  // the felt shows the same pixels in a fraction of the memory.
  void trimBackdrops();
  // The pieces of art kept at this scale besides the backdrops and the previews (sprites,
  // cards, the banner, dialogs' rectangles), as JSON: [[name, number, width, height], ...], for
  // the page to keep across launches.
  std::string keptPiecesJson() const;
  // A piece of art kept by an earlier launch under `key`, at `scale`: the number to keep its
  // pixels under, or 0 when it is not wanted (another scale now, kept already, or no piece's
  // name or size).
  int adoptPiece(const std::string& key, double scale, int width, int height);
  // The names of the pieces the picture shows (its dialog's aside), as JSON: ["name", ...].
  static std::string pieceKeysJson(const Picture& picture);

  // Paints ahead, at the current scale, what the cards of a hole set share, so that a selection
  // page's first visit paints only each card's pegs and medal.
  void paintCardBase(HoleSet set);
  // Paint ahead, at the current scale, a board's card as a page shows it (`key` the card's,
  // `frame` its medal), a sprite's frame, or the banner's strip, kept as a picture that shows
  // them will ask for them; false when it is kept already, or while the art at this scale is
  // not yet painted in full.
  bool paintCardAhead(const std::string& key, const BoardSketch& sketch, int frame);
  bool paintSpriteAhead(Sprite sprite, int frame);
  bool paintBannerAhead();
  // One of the rectangles of a message's or a question's buttons, whose sizes stand whatever
  // the text (the panel's does not).
  bool paintDialogButtonAhead();

  // Measures in logical pixels, from the device-sized font, so that lines break where they
  // will be drawn.
  Measure measure() const;
  // Where the open dialog's panel and buttons stand, its text measured by the page's fonts.
  DialogLayout layOutDialog(const DialogPicture& dialog) const;

 private:
  // A kept image, and the size it is drawn at: larger than its own for a preview.
  struct Kept {
    int id = 0;
    int width = 0;
    int height = 0;
    int drawnWidth = 0;
    int drawnHeight = 0;
    // A backdrop's band of ornaments: drawn over the felt, this many device rows down.
    bool band = false;
    int top = 0;
  };
  // The kept image for `key`, painted by `paint` the first time it is asked for.
  const Kept& image(const std::string& key, const std::function<art::Image()>& paint);
  // The same for art that can be painted at any scale, given to `paint`: while previewing it is
  // painted at the preview's scale, kept apart from the full art.
  const Kept& paintedArt(const std::string& key,
                         const std::function<art::Image(double scale)>& paint);
  // Keeps under `key` an image painted elsewhere, given a number: the number, or 0 when `key` is
  // kept already.
  int adopt(const std::string& key, Kept kept);
  // The kept image for `key`, painted now unless it is kept already or previews show.
  bool paintAhead(const std::string& key, const std::function<art::Image()>& paint);
  void dropPreviews();
  // Draws the picture, or only notes whether it shows a resting image, waking each (checking_).
  void drawPicture(const Picture& picture);
  bool wakesArt(const Picture& picture);
  // While checking, whether the image may be drawn now; it is asked to wake if it rests.
  bool drawable(const Kept& image);
  void drawCentred(const Kept& image, Point centre);
  void drawAt(const Kept& image, Point topLeft);
  // At the device point of `at`, moved `left` and `up` device pixels.
  void drawAt(const Kept& image, Point at, int left, int up);
  void drawLine(const PlacedLine& line);
  void paintItem(const PictureItem& item);
  void paintDialog(const DialogPicture& dialog);
  double dialogTextHeight(const DialogPicture& dialog) const;
  const Kept& roundedRect(const art::DialogRect& rect);
  // The backdrop's kept image, painted now if need be (at the preview's scale while previewing).
  const Kept& keptBackdrop(Backdrop backdrop);
  void drawBackdrop(Backdrop backdrop);
  art::Image paintRoundedRect(const art::DialogRect& rect) const;
  static std::string roundedRectKey(const art::DialogRect& rect);

  int device(double logical) const;
  static std::string backdropKey(Backdrop backdrop);
  static std::string cardKey(const std::string& key, int frame);

  double scale_ = 1;
  bool freshScale_ = true;  // nothing painted at this scale yet
  bool previewing_ = false;
  int nextId_ = 1;
  std::unordered_map<std::string, Kept> kept_;
  // What the cards of a hole set share, painted once for a page of them.
  art::CardBases cardBases_;
  std::vector<std::string> previewKeys_;
  // The picture is walked without drawing, to wake the images it shows that rest.
  bool checking_ = false;
  bool waking_ = false;
};

}  // namespace pegleap::web
