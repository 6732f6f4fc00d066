/*
 * Uploads a mesh into an index buffer and a vertex buffer, and records their layout in a vertex
 * array, which is all that Draw has to bind. The vertex lists lie one after another rather than
 * interleaved, positions first and normals second, and ReplaceShape depends on that order to
 * overwrite both in place.
 */
#include "engine/render/gl/gpu_mesh.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>

namespace Mirrorling {
namespace {

// The values are attribute locations, so their order must match the shaders.
enum Attribute : GLuint { kPosition, kNormal, kTangent, kUv, kUv2, kColor, kBones, kWeights };

// While a buffer is bound, OpenGL reads its pointer arguments as byte offsets into it.
const void* AsPointer(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

template <class T>
std::size_t SizeInBytes(const std::vector<T>& list) {
    return list.size() * sizeof(T);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) {
    // Bound first, because the vertex array records the index buffer binding and the attribute
    // pointers that follow.
    glBindVertexArray(_layout.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, SizeInBytes(data.triangles), data.triangles.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    // Only reserves the space; the lists are copied in below.
    glBufferData(GL_ARRAY_BUFFER,
                 SizeInBytes(data.positions) + SizeInBytes(data.normals) + SizeInBytes(data.tangents) +
                     SizeInBytes(data.uv) + SizeInBytes(data.uv2) + SizeInBytes(data.colors) +
                     SizeInBytes(data.boneWeights),
                 nullptr, GL_STATIC_DRAW);

    std::size_t offset = 0;
    const auto addList = [&]<class Vector>(Attribute attribute, const std::vector<Vector>& list) {
        // The attribute then stays disabled and reads one constant value for all vertices.
        if (list.empty()) return;
        glBufferSubData(GL_ARRAY_BUFFER, offset, SizeInBytes(list), list.data());
        glEnableVertexAttribArray(attribute);
        // With 100 positions of 12 bytes each, the normals start at offset 1200.
        glVertexAttribPointer(attribute, Vector::length(), GL_FLOAT, GL_FALSE, 0, AsPointer(offset));
        offset += SizeInBytes(list);
    };
    addList(kPosition, data.positions);
    addList(kNormal, data.normals);
    addList(kTangent, data.tangents);
    addList(kUv, data.uv);
    addList(kUv2, data.uv2);
    addList(kColor, data.colors);

    if (!data.boneWeights.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, offset, SizeInBytes(data.boneWeights), data.boneWeights.data());
        glEnableVertexAttribArray(kBones);
        // The integer form hands bone indices to the shader unconverted; glVertexAttribPointer
        // would turn them into floats.
        glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_SHORT, sizeof(BoneWeight), AsPointer(offset));
        glEnableVertexAttribArray(kWeights);
        glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight),
                              AsPointer(offset + offsetof(BoneWeight, weights)));
    }
    glBindVertexArray(0);
    // These constants belong to the context, not to the vertex array. A mesh without normals gets
    // one that points straight up, and a mesh without colours gets opaque white.
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void GpuMesh::ReplaceShape(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals) {
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    glBufferSubData(GL_ARRAY_BUFFER, 0, SizeInBytes(positions), positions.data());
    glBufferSubData(GL_ARRAY_BUFFER, SizeInBytes(positions), SizeInBytes(normals), normals.data());
}

void GpuMesh::Draw(SubMesh part) const {
    glBindVertexArray(_layout.Name());
    // firstIndex counts indices and OpenGL wants bytes: index 6 is at offset 24.
    glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, AsPointer(part.firstIndex * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace Mirrorling
