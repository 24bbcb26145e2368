// A tutorial overlay made of plain nodes: it dims all but one window, describes it, and waits for a touch on it. Its
// user attaches it to the scene, above the windows. Engine thread only.
#pragma once

#include "host/input/Touch.h"
#include "widgets/window/KWndWindow.h"

#include <optional>

using TutorialCallback = std::function<void()>;

/// Its texts are UTF-8.
class TutorialLayer : public host::Node {
public:
    struct TutorialStep {
        std::string description;
        std::string audioFile; ///< Kept, never played.
        host::WeakPtr<KWndWindow> targetWindow;
        TutorialCallback nextCallback;
        TutorialCallback skipCallback;
        TutorialCallback targetClickCallback;
    };

    TutorialLayer();

    static TutorialLayer* getInstance();
    static void destroyInstance();
    static TutorialStep createStep(std::string description, std::string audioFile, KWndWindow* targetWindow,
                                   TutorialCallback nextCallback = {}, TutorialCallback skipCallback = {},
                                   TutorialCallback targetClickCallback = {});

    /// Without a target, any touch goes on.
    void ShowTutorialLayer(std::string_view description, std::string_view audioFile, KWndWindow* targetWindow);
    /// A choice calls the callback of its index, and leaves the layer as it is.
    void ShowTutorialWithChoices(std::string_view description, std::string_view audioFile,
                                 const std::vector<std::string>& choices,
                                 const std::vector<TutorialCallback>& choiceCallbacks);
    void HideTutorialLayer();
    bool IsActive() const { return m_bTutorialActive; }
    const std::string& GetDescription() const { return m_sDescription; }

    void setTutorialSequence(std::vector<TutorialStep> steps) { m_tutorialSteps = std::move(steps); }
    void startTutorialSequence();
    void NextTutorial();
    void SkipTutorial();

    void setNextCallback(TutorialCallback callback) { m_nextCallback = std::move(callback); }
    void setSkipCallback(TutorialCallback callback) { m_skipCallback = std::move(callback); }
    void setTargetClickCallback(TutorialCallback callback) { m_targetClickCallback = std::move(callback); }

private:
    void Begin(std::string_view description, std::string_view audioFile, KWndWindow* targetWindow);
    void nextTutorialStep();
    void onTouchEnded(const host::Touch& touch);
    std::optional<host::Rect> GetTargetRect() const;

    void AddOverlay(const std::optional<host::Rect>& target);
    void AddDescription();
    void AddSkipButton(const std::optional<host::Rect>& target);
    void AddPointer(host::Vec2 point);
    void AddChoices(const std::vector<std::string>& choices, const std::vector<TutorialCallback>& callbacks);

    std::string m_sDescription;
    std::string m_sAudioFile;
    host::WeakPtr<KWndWindow> m_pTargetWindow;
    bool m_bTutorialActive = false;
    TutorialCallback m_nextCallback;
    TutorialCallback m_skipCallback;
    TutorialCallback m_targetClickCallback;
    std::vector<TutorialStep> m_tutorialSteps;
    size_t m_currentStepIndex = 0;
};
