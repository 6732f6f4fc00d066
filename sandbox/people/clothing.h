#pragma once

#include "model.h"
#include "source_data.h"

namespace People {

/// Which pieces of a source garment are worn. Most source garments are whole suits.
enum class Cut { Whole, Top, Bottom, ShoesWithoutSocks, FramesWithoutLenses };

struct Fabric {
    enum Pattern {
        Original,  // the source texture
        Dyed,      // the source texture's light and shade in another colour
        Plain,
        Stripes,
        Checks
    };

    Pattern pattern = Original;
    unsigned colour = 0xFFFFFF;
    unsigned accent = 0xFFFFFF;
    float roughness = 0.85f;
};

struct Clothing {
    std::string source;  // a folder of the source package's clothes
    Cut cut = Cut::Whole;
    Fabric fabric;

    const Attachment& Source(const SourceData& data) const { return data.Attach("clothes/" + source); }

    /// The worn pieces on a shaped body.
    Surface On(const SourceData& data, const Points& body) const;

    Material Weave(const SourceData& data) const;
};

/// Per body point, how far inside the garment's edges it lies, in metres; zero where the garment is not over it.
std::vector<float> CoverDepths(const Surface& body, const Surface& garment);

/// Skin this deep inside a garment's edges is never seen and can be left out.
constexpr float HiddenDepth = 0.03f;

/// The triangles near a garment's openings, whose inside can be seen.
std::vector<Triangle> NearOpenings(const Surface& garment);

}  // namespace People
