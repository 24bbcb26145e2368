/// The other side of crowd-paint and windows-paint: SDL's own 2D renderer, batching, on a hidden window of its own,
/// drawing a frame that the client drew, straight into its window: every run of triangles, in the client's order,
/// with the same places, texture coordinates, colours, blends, filters and clips, from copies of the same textures.
#pragma once

#include "bench/FrameRecording.h"

#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace bench {

class SdlReference {
public:
    /// Reads the frame's textures back from the client's GL context first.
    SdlReference(const DrawnFrame& frame, int width, int height);
    ~SdlReference();
    SdlReference(const SdlReference&) = delete;
    SdlReference& operator=(const SdlReference&) = delete;

    bool IsReady() const { return m_pRenderer != nullptr; }
    size_t GetCallCount() const { return m_Calls.size(); }
    size_t GetTextureCount() const { return m_Textures.size(); }
    /// Clears, makes every call, presents and waits for the GPU.
    void Draw();
    /// The processor time of a frame on the main thread and on all threads, over 40 frames.
    std::string Describe();
    /// Draws once more and saves what SDL's window shows; false when it could not.
    bool SavePicture(const std::string& path);
    /// Makes the client's GL context current again.
    void GiveBackContext();

private:
    struct Call {
        SDL_Texture* pTexture;
        int blendMode;
        bool bClipped;
        int clip[4];
        /// Into m_Vertices and m_Indices.
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    /// Clears and makes every call.
    void MakeCalls();

    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    void* m_pClientWindow = nullptr;
    void* m_pClientContext = nullptr;
    void (*m_pFinish)() = nullptr;
    int m_Width;
    int m_Height;
    uint8_t m_ClearColor[4];
    std::map<std::pair<const host::Texture*, host::Filter>, SDL_Texture*> m_Textures;
    std::vector<Call> m_Calls;
    /// SDL_Vertex, kept as floats so that the header needs no SDL.
    std::vector<float> m_Vertices;
    std::vector<int> m_Indices;
};

} // namespace bench
