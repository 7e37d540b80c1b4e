#pragma once
// The description of each record class (rt::recordClassOf) is compiled once, in RecordClasses.cpp:
// it holds the reader, the writer and the member access of every member, and each source that
// encodes, decodes or copies a record compiled them all again for its classes and the classes they
// hold (a test of every record kind compiled the whole set, most of its folder's compile time).
// Read through the precompiled headers of the game's sources and tests; a source compiled without
// them makes its own copies, as before.
#include "rt/value/Record.h"

namespace rt {
struct Matrix;
}
namespace Data {
class A_KeyTgr;
class Action;
class ActionGroup;
class Attack;
class AttackWithName;
class Bg;
class BgInfoFile;
struct Bg_keypoint;
struct Bg_layer;
struct Bg_layerGroup;
struct Bg_obs;
struct Bg_obsEdit;
struct Bg_obsPt;
struct Bg_region;
struct Bg_team_ai;
struct Bg_workspace;
struct Bg_workspaceCap;
struct Bg_workspacePic;
struct Body;
struct Box;
struct Cad;
class Frame;
struct JointPt;
class KeyTgr;
struct LP;
struct LZ;
class Limb;
class LimbPic;
struct LimbPose;
struct Piece;
class Pt;
class PtWithName;
struct RenderedPic;
class SpriteLimb;
class Spt;
}  // namespace Data

#define TOLLVANE_RECORD_CLASSES(X) \
    X(rt::Matrix)                  \
    X(Data::A_KeyTgr)              \
    X(Data::Action)                \
    X(Data::ActionGroup)           \
    X(Data::Attack)                \
    X(Data::AttackWithName)        \
    X(Data::Bg)                    \
    X(Data::BgInfoFile)            \
    X(Data::Bg_keypoint)           \
    X(Data::Bg_layer)              \
    X(Data::Bg_layerGroup)         \
    X(Data::Bg_obs)                \
    X(Data::Bg_obsEdit)            \
    X(Data::Bg_obsPt)              \
    X(Data::Bg_region)             \
    X(Data::Bg_team_ai)            \
    X(Data::Bg_workspace)          \
    X(Data::Bg_workspaceCap)       \
    X(Data::Bg_workspacePic)       \
    X(Data::Body)                  \
    X(Data::Box)                   \
    X(Data::Cad)                   \
    X(Data::Frame)                 \
    X(Data::JointPt)               \
    X(Data::KeyTgr)                \
    X(Data::LP)                    \
    X(Data::LZ)                    \
    X(Data::Limb)                  \
    X(Data::LimbPic)               \
    X(Data::LimbPose)              \
    X(Data::Piece)                 \
    X(Data::Pt)                    \
    X(Data::PtWithName)            \
    X(Data::RenderedPic)           \
    X(Data::SpriteLimb)            \
    X(Data::Spt)

#define TOLLVANE_RECORD_CLASS_EXTERN(R) extern template const rt::RecordClass& rt::recordClassOf<R>();
TOLLVANE_RECORD_CLASSES(TOLLVANE_RECORD_CLASS_EXTERN)
#undef TOLLVANE_RECORD_CLASS_EXTERN
