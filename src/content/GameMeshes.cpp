#include "content/GameMeshes.h"

#include "content/Looks.h"
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {

// The far point where a ray from the origin along unit `d` leaves the
// ellipsoid, as a distance; 0 when it misses.
float RayEllipsoidExit(const glm::vec3& d, const glm::vec3& centre, const glm::vec3& radii) {
    const glm::vec3 o = -centre / radii;
    const glm::vec3 dir = d / radii;
    const float a = glm::dot(dir, dir);
    const float b = glm::dot(o, dir);
    const float c = glm::dot(o, o) - 1.0f;
    const float disc = b * b - a * c;
    if (disc < 0.0f)
        return 0.0f;
    return std::max(0.0f, (-b + std::sqrt(disc)) / a);
}

// A maximum with a rounded join `k` wide: bumps grow out of the skull
// without a crease.
float SmoothMax(float a, float b, float k) {
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::max(a, b) + h * h * k * 0.25f;
}

// The head's parts, in the head's own units.
const glm::vec3 kSkullCentre{0.0f, 0.3f, -0.2f};
const glm::vec3 kSkullRadii{4.75f, 4.95f, 4.9f};
const glm::vec3 kJawCentre{0.0f, -1.35f, 0.55f};
const glm::vec3 kJawRadii{4.05f, 3.8f, 4.3f};
const glm::vec3 kNoseCentre{0.0f, -0.45f, 4.75f};
constexpr float kNoseRadius = 1.05f;
const glm::vec3 kEarCentre{4.62f, -0.2f, -0.35f};
const glm::vec3 kEarRadii{0.85f, 1.5f, 1.0f};

const glm::vec2 kTableHalfSize{2.6f, 4.05f};
constexpr float kTableCorner = 1.1f;

glm::vec3 HeadTint(const glm::vec3& p) {
    // A rosy nose tip and rosy ears.
    const float nose = 1.0f - glm::smoothstep(0.8f, 1.7f, glm::distance(p, kNoseCentre));
    const glm::vec3 mirrored{std::abs(p.x), p.y, p.z};
    const float ears = 1.0f - glm::smoothstep(0.6f, 1.6f, glm::distance(mirrored, kEarCentre));
    const glm::vec3 rosy{1.0f, 0.78f, 0.76f};
    return glm::mix(glm::vec3(1.0f), rosy, std::max(nose, 0.6f * ears));
}

NamedMesh Named(const char* name, MeshData data, MeshLook look = {}) {
    return NamedMesh{name, std::move(data), look};
}

// A shape as two meshes: `coarse` (named `name`) for the top view, where a
// head is a few dozen pixels wide and a software rasteriser pays for every
// triangle, and `fine` (named `name` + "_fine") for the close-ups and
// portraits, where outlines must stay round. The fine one is drawn once
// `radius` (in the mesh's units: the head's own for the parts of a face, so
// that a face changes all at once) covers more than 12 % of half the view's
// height.
// About as far as the head reaches from its centre, in its mesh's units.
constexpr float kHeadMeshRadius = 5.0f;

void AddWithCloseUp(std::vector<NamedMesh>& meshes, const std::string& name, MeshData coarse,
                    MeshData fine, MeshLook look, float radius) {
    MeshLook close = look;
    look.closeUpMesh = name + "_fine";
    look.closeUpRadius = radius;
    meshes.push_back(NamedMesh{name, std::move(coarse), look});
    meshes.push_back(NamedMesh{name + "_fine", std::move(fine), close});
}

MeshData BuildMouth(int around, int along) {
    // A flattened ellipsoid bent into a grin.
    constexpr float kBend = 0.22f;
    MeshData mouth = BuildEllipsoid({1.55f, 0.5f, 0.75f}, around, along);
    for (MeshVertex& v : mouth.vertices) {
        const float x = v.position.x;
        v.position.y += kBend * x * x;
        v.normal = glm::normalize(
            glm::vec3(v.normal.x - 2.0f * kBend * x * v.normal.y, v.normal.y, v.normal.z));
    }
    return mouth;
}

MeshData BuildStraw() {
    const float length = kStrawWorldLength / kStrawObjectScale.z;
    const glm::vec2 radii{kStrawWorldRadius / kStrawObjectScale.x,
                          kStrawWorldRadius / kStrawObjectScale.y};
    return BuildTube(length, radii, 0.8f, 20);
}

MeshData BuildMarker() {
    // A chunky band round the straw, modelled in metres and then undone by
    // the straw's scale.
    MeshData ring = BuildTorus(glm::vec2(kStrawWorldRadius + 0.021f), 0.02f, 12, 6);
    TransformMesh(ring, glm::scale(glm::mat4(1.0f), 1.0f / kStrawObjectScale));
    return ring;
}

MeshData BuildWarningPlate() {
    // Lying in xz with its face up at y = 0, so that the label just above
    // it shows; the plate's object turns it about y to face either player.
    MeshData plate = BuildRoundedSlab({0.45f, 0.15f}, 0.12f, 0.03f, 0.012f, 8, 3);
    TransformMesh(plate, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.015f, 0.0f)));
    return plate;
}

MeshData BuildTable() {
    // The table top's upper face is at the object's origin.
    MeshData table = BuildRoundedSlab(kTableHalfSize, kTableCorner, 0.14f, 0.05f, 16, 4);
    TransformMesh(table, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.07f, 0.0f)));
    return table;
}

} // namespace

float HeadRadius(const glm::vec3& d) {
    float r = RayEllipsoidExit(d, kSkullCentre, kSkullRadii);
    r = SmoothMax(r, RayEllipsoidExit(d, kJawCentre, kJawRadii), 1.2f);
    r = SmoothMax(r, RayEllipsoidExit(d, kNoseCentre, glm::vec3(kNoseRadius)), 0.6f);
    const glm::vec3 mirrored{std::abs(d.x), d.y, d.z};
    r = SmoothMax(r, RayEllipsoidExit(mirrored, kEarCentre, kEarRadii), 0.5f);
    return r;
}

std::vector<NamedMesh> BuildGameMeshes() {
    std::vector<NamedMesh> meshes;
    MeshLook head;
    head.blobHalfSize = {5.0f, 5.0f};
    AddWithCloseUp(meshes, "head",
                   BuildRadialSurface(HeadRadius, 28, 20, GridGather{0.55f, 0.45f}, HeadTint),
                   BuildRadialSurface(HeadRadius, 56, 42, GridGather{0.55f, 0.45f}, HeadTint), head,
                   kHeadMeshRadius);

    MeshLook eye;
    eye.pattern = MeshPattern::Eye;
    AddWithCloseUp(meshes, "eye", BuildEllipsoid(glm::vec3(1.1f), 12, 8),
                   BuildEllipsoid(glm::vec3(1.1f), 20, 12), eye, kHeadMeshRadius);
    AddWithCloseUp(meshes, "cheek", BuildEllipsoid(glm::vec3(1.6f), 12, 8),
                   BuildEllipsoid(glm::vec3(1.6f), 20, 12), {}, kHeadMeshRadius);
    AddWithCloseUp(meshes, "mouth", BuildMouth(12, 6), BuildMouth(20, 8), {}, kHeadMeshRadius);

    MeshLook ball;
    ball.blobHalfSize = {0.5f, 0.5f};
    // Small as it is, the ball's outline shows its facets before a head's
    // does: it turns fine at three times its radius.
    AddWithCloseUp(meshes, "ball", BuildEllipsoid(glm::vec3(0.5f), 12, 8),
                   BuildEllipsoid(glm::vec3(0.5f), 16, 10), ball, 1.5f);

    MeshLook straw;
    straw.pattern = MeshPattern::Stripes;
    straw.blobHalfSize = {kStrawWorldRadius / kStrawObjectScale.x,
                          kStrawWorldLength / kStrawObjectScale.z / 2.0f};
    meshes.push_back(Named("straw", BuildStraw(), straw));
    meshes.push_back(Named("marker", BuildMarker()));
    // The champion's crown: a band round the top of a head (in the head's
    // units), its points and jewels made of balls.
    meshes.push_back(Named("crown_band", BuildTube(1.6f, glm::vec2(3.3f), 0.12f, 40)));

    MeshLook plate;
    plate.pattern = MeshPattern::Plate;
    plate.patternShape = {0.45f, 0.15f, 0.12f};
    meshes.push_back(Named("warning_plate", BuildWarningPlate(), plate));

    MeshLook table;
    table.pattern = MeshPattern::Table;
    table.backdrop = true;
    table.backdropOrder = 1;
    table.patternShape = {1.95f, 3.35f, 0.55f};
    table.backdropShape = {kTableHalfSize.x, kTableHalfSize.y, kTableCorner};
    meshes.push_back(Named("table", BuildTable(), table));

    // A striped wall all round, far enough out that the top view never
    // sees it; the close-ups at the end of a match look into it.
    MeshLook wall;
    wall.pattern = MeshPattern::Wall;
    wall.backdrop = true;
    meshes.push_back(Named("backdrop", BuildInsideCylinder(9.5f, -3.0f, 8.0f, 48), wall));
    return meshes;
}

} // namespace bopple
