/*
 * Reads species looks from a content file into an array indexed by Species. FromFile checks the
 * top-level names, then ReadSpecies fills one look at a time from its shape, paint and part
 * tables. Errors travel as strings, empty meaning success; each step runs only while no error is
 * set, so the first problem found is the one reported. Any error resets the whole array to default
 * looks. LookOf loads the shipped file on its first call and serves that one result from then on.
 */
#include "scenes/models/SpeciesLooks.h"

#include <string_view>
#include <vector>

#include "platform/content/ContentDir.h"
#include "platform/content/ContentFile.h"
#include "platform/core/Log.h"

namespace scenes::models {

namespace {

using engine::ContentField;
using engine::ContentTable;
using engine::PrimitiveShape;
using engine::QuadrupedRig;

// The names a piece may give for its bone. ReadPiece casts the chosen index straight to
// QuadrupedRig::Bone, so the order has to match that enum. The views own no text and rely on the
// strings behind BoneNames() staying alive.
const std::vector<std::string_view>& BoneChoices() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const std::string& n : QuadrupedRig::BoneNames()) v.emplace_back(n);
    return v;
  }();
  return names;
}

// Built by walking the enum from 0 to Count, so an index in this list is the PrimitiveShape value
// itself and a new shape appears here without an edit.
const std::vector<std::string_view>& ShapeChoices() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (int i = 0; i < static_cast<int>(PrimitiveShape::Count); ++i)
      v.emplace_back(engine::PrimitiveName(static_cast<PrimitiveShape>(i)));
    return v;
  }();
  return names;
}

// The fields point into `s`, so values land there directly. Neck and tail may be 0, while the
// other lengths have a minimum above 0; upper_share stays within 0.1 to 0.9, which leaves some leg
// on both sides of the knee.
std::string ReadShape(const ContentTable& t, const std::string& what, SpeciesShape& s) {
  const ContentField fields[] = {
      ContentField::Number("length", &s.length, 0.05, 10),
      ContentField::Number("height", &s.height, 0.05, 10),
      ContentField::Number("width", &s.width, 0.05, 10),
      ContentField::Number("leg", &s.leg, 0.05, 10),
      ContentField::Number("neck", &s.neck, 0, 10),
      ContentField::Number("pitch", &s.pitch, -90, 90),
      ContentField::Number("head", &s.head, 0.02, 10),
      ContentField::Number("tail", &s.tail, 0, 10),
      ContentField::Number("upper_share", &s.upperShare, 0.1, 0.9).Optional(),
  };
  return t.Read(what, fields);
}

// Only coat, leg_thickness and head are required. The stripe keys have no table of their own and
// write into the nested stripes of `p`.
std::string ReadPaint(const ContentTable& t, const std::string& what, BodyPaint& p) {
  const ContentField fields[] = {
      ContentField::Vector("coat", &p.coat, 0, 1),
      ContentField::Vector("belly", &p.belly, 0, 1).Optional(),
      ContentField::Vector("lower_legs", &p.lowerLegs, 0, 1).Optional(),
      ContentField::Vector("feet", &p.feet, 0, 1).Optional(),
      ContentField::Vector("muzzle", &p.muzzle, 0, 1).Optional(),
      ContentField::Vector("nose", &p.nose, 0, 1).Optional(),
      ContentField::Vector("eyes", &p.eyes, 0, 1).Optional(),
      ContentField::Vector("tail", &p.tail, 0, 1).Optional(),
      ContentField::Vector("stripe_colour", &p.stripes.color, 0, 1).Optional(),
      ContentField::Number("stripe_frequency", &p.stripes.frequency, 0, 100).Optional(),
      ContentField::Number("stripe_width", &p.stripes.width, 0, 1).Optional(),
      ContentField::Number("leg_thickness", &p.legThickness, 0.005, 2),
      ContentField::Number("neck_thickness", &p.neckThickness, 0, 5).Optional(),
      ContentField::Vector("head", &p.head, 0, 5),
      ContentField::Number("muzzle_share", &p.muzzleShare, 0.1, 2).Optional(),
      ContentField::Bool("hooves", &p.hooves).Optional(),
      ContentField::Bool("belly_patch", &p.belly_).Optional(),
  };
  return t.Read(what, fields);
}

std::string ReadPiece(const ContentTable& t, const std::string& what, SpeciesPiece& p) {
  static constexpr std::string_view kKinds[] = {"part", "segment", "horns"};
  // Choices are read as plain ints and cast to their enums after the read succeeds. These starting
  // values stand when the optional kind or shape is left out.
  int kind = 0, bone = QuadrupedRig::Spine, shape = static_cast<int>(PrimitiveShape::Sphere);
  const ContentField fields[] = {
      ContentField::Choice("kind", &kind, kKinds).Optional(),
      ContentField::Choice("bone", &bone, BoneChoices()),
      ContentField::Choice("shape", &shape, ShapeChoices()).Optional(),
      ContentField::Vector("colour", &p.colour, 0, 1),
      ContentField::Text("mirror", &p.mirror).Optional(),
      ContentField::Vector("size", &p.size, 0, 10).Optional(),
      ContentField::Vector("at", &p.at, -10, 10).Optional(),
      ContentField::Vector("turn", &p.turn, -360, 360).Optional(),
      ContentField::Vector("from", &p.from, -10, 10).Optional(),
      ContentField::Vector("to", &p.to, -10, 10).Optional(),
      ContentField::Point("thick", &p.thick, 0, 10).Optional(),
      ContentField::Number("along", &p.along, -2, 2).Optional(),
      ContentField::Number("length", &p.length, 0, 10).Optional(),
      ContentField::Number("thickness", &p.thickness, 0, 2).Optional(),
      ContentField::Vector("direction", &p.direction, -1, 1).Optional(),
      ContentField::Number("bend", &p.bend, -90, 90).Optional(),
      ContentField::Int("segments", &p.segments, 1, 12).Optional(),
      ContentField::Number("spread", &p.spread, 0, 4).Optional(),
      ContentField::Vector("stripe_colour", &p.stripes.color, 0, 1).Optional(),
      ContentField::Number("stripe_frequency", &p.stripes.frequency, 0, 100).Optional(),
      ContentField::Number("stripe_width", &p.stripes.width, 0, 1).Optional(),
      ContentField::Int("stripe_axis", &p.stripes.axis, 0, 2).Optional(),
  };
  std::string error = t.Read(what, fields);
  if (!error.empty()) return error;
  // The cast relies on kKinds listing its names in the order of SpeciesPiece::Kind; a new kind
  // must be added at the same position in both.
  p.kind = static_cast<SpeciesPiece::Kind>(kind);
  p.bone = static_cast<QuadrupedRig::Bone>(bone);
  p.shape = static_cast<PrimitiveShape>(shape);
  // Each kind takes its own keys; a key another kind uses is a mistake, not a no-op.
  struct Use {
    std::string_view key;
    bool part, segment, horns;
  };
  // Columns are part, segment, horns. Keys open to every kind, such as bone, colour and the stripe
  // keys, are left out of the table. A new key that belongs to some kinds only needs a row here,
  // or the other kinds will accept it without effect.
  static constexpr Use kUses[] = {
      {"shape", true, true, false},      {"size", true, false, false},      {"at", true, false, true},
      {"turn", true, false, false},      {"from", false, true, false},      {"to", false, true, false},
      {"thick", false, true, false},     {"along", true, true, false},      {"length", false, false, true},
      {"thickness", false, false, true}, {"direction", false, false, true}, {"bend", false, false, true},
      {"segments", false, false, true},  {"spread", false, false, true},    {"mirror", true, true, false},
  };
  for (const Use& u : kUses) {
    const bool used = p.kind == SpeciesPiece::Kind::Part      ? u.part
                      : p.kind == SpeciesPiece::Kind::Segment ? u.segment
                                                              : u.horns;
    // Asks whether the key was written in the file, since the value alone cannot tell a default
    // from a setting. A horns piece with `size` stops here.
    if (!used && t.Has(u.key)) return t.Fail(what, u.key, "is not used by a " + std::string(kKinds[kind]));
  }
  // The one key each kind cannot do without. A segment may omit `from`, which then stays at zero,
  // the bone's own origin.
  const std::string_view needed = p.kind == SpeciesPiece::Kind::Part      ? "size"
                                  : p.kind == SpeciesPiece::Kind::Segment ? "to"
                                                                          : "length";
  if (!t.Has(needed)) return t.Fail(what, needed, "missing");
  return {};
}

// The order of the steps matters: a missing shape is turned into an error before `*shape` is
// dereferenced, and the paint is dereferenced only when present. The names handed to the first
// Read are the nested tables picked up further down.
std::string ReadSpecies(const ContentTable& t, const std::string& name, SpeciesLook& look) {
  const std::string what = name + ".";
  const ContentField fields[] = {ContentField::Bool("body_plan", &look.bodyPlan).Optional()};
  std::string error = t.Read(what, fields, {"shape", "paint", "part"});
  std::optional<ContentTable> shape, paint;
  if (error.empty()) error = t.Section(what, "shape", shape);
  if (error.empty() && !shape) error = t.Fail(what, "shape", "missing");
  if (error.empty()) error = ReadShape(*shape, what + "shape.", look.shape);
  if (error.empty()) error = t.Section(what, "paint", paint);
  // A bare rig has no shared body to paint, so it may leave the table out; if one is given, it is
  // still read and checked.
  if (error.empty() && look.bodyPlan && !paint) error = t.Fail(what, "paint", "missing");
  if (error.empty() && paint) error = ReadPaint(*paint, what + "paint.", look.paint);
  std::vector<ContentTable> parts;
  if (error.empty()) error = t.List(what, "part", parts);
  for (size_t i = 0; error.empty() && i < parts.size(); ++i) {
    SpeciesPiece piece;
    // The index in the message counts from 0, so the second piece of a lion would be reported
    // under "lion.part[1].".
    error = ReadPiece(parts[i], what + "part[" + std::to_string(i) + "].", piece);
    look.pieces.push_back(std::move(piece));
  }
  return error;
}

SpeciesLooksResult FromFile(const engine::ContentFile& file) {
  SpeciesLooksResult r;
  r.error = file.error();
  const ContentTable root = file.root();
  for (const std::string& key : root.Keys()) {
    // Converting the key to a species and back lets only the exact spelling of SpeciesName
    // through. Another spelling that SpeciesFromName might accept is refused here, because the
    // loop below looks tables up by that exact name.
    const std::optional<Species> known = SpeciesFromName(key);
    if (r.ok() && (!known || key != SpeciesName(*known))) r.error = root.Fail("", key, "unknown species");
  }
  // Walks the enum, not the file, so a species without a table is an error and each look lands at
  // its own enum index.
  for (size_t i = 0; r.ok() && i < r.looks.size(); ++i) {
    const std::string name = SpeciesName(static_cast<Species>(i));
    std::optional<ContentTable> t;
    r.error = root.Section("", name, t);
    if (r.ok() && !t) r.error = root.Fail("", name, "missing");
    if (r.ok()) r.error = ReadSpecies(*t, name, r.looks[i]);
  }
  if (!r.ok()) r.looks = {};  // never half-loaded
  return r;
}

}  // namespace

SpeciesLooksResult ParseSpeciesLooks(const std::string& text, const std::string& sourceName) {
  return FromFile(engine::ContentFile::Parse(text, sourceName));
}

SpeciesLooksResult LoadSpeciesLooks(const std::string& path) {
  return FromFile(engine::ContentFile::Load(path));
}

// The static is initialised once, even with several threads calling, and lives until the program
// ends, so the returned reference stays valid. After a failed load the array holds default looks,
// and the error is logged only during that first call. The modulo keeps the index inside the
// array: Species::Count wraps to 0.
const SpeciesLook& LookOf(Species species) {
  static const SpeciesLooksResult loaded = [] {
    SpeciesLooksResult r = LoadSpeciesLooks(engine::FindContentDir() + "/species.toml");
    if (!r.ok()) engine::Log::Error(r.error);
    return r;
  }();
  return loaded.looks[static_cast<size_t>(species) % loaded.looks.size()];
}

}  // namespace scenes::models
