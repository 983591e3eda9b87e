#tag DesktopWindow
Begin DesktopWindow MainWindow
   Backdrop        =   0
   BackgroundColor =   &cFFFFFF
   Composite       =   False
   DefaultLocation =   2
   FullScreen      =   False
   HasBackgroundColor=   False
   HasCloseButton  =   True
   HasFullScreenButton=   False
   HasMaximizeButton=   True
   HasMinimizeButton=   True
   Height          =   400
   ImplicitInstance=   True
   MacProcID       =   0
   MaximumHeight   =   32000
   MaximumWidth    =   32000
   MenuBar         =   0
   MenuBarVisible  =   False
   MinimumHeight   =   300
   MinimumWidth    =   480
   Resizeable      =   True
   Title           =   "Invoice"
   Type            =   0
   Visible         =   True
   Width           =   600
   Begin DesktopLabel CustomerLabel
      AllowAutoDeactivate=   True
      Bold            =   False
      Enabled         =   True
      FontName        =   "System"
      FontSize        =   0.0
      Height          =   20
      Index           =   -2147483648
      Left            =   20
      LockLeft        =   True
      LockTop         =   True
      Scope           =   2
      TabIndex        =   0
      Text            =   "Customer:"
      Top             =   20
      Visible         =   True
      Width           =   80
   End
   Begin DesktopTextField CustomerField
      AllowAutoDeactivate=   True
      AllowFocusRing  =   True
      Enabled         =   True
      Height          =   22
      Hint            =   "Customer name"
      Index           =   -2147483648
      Left            =   108
      LockLeft        =   True
      LockRight       =   True
      LockTop         =   True
      Scope           =   2
      TabIndex        =   1
      Text            =   ""
      Top             =   19
      Visible         =   True
      Width           =   472
   End
   Begin DesktopListBox LinesList
      ColumnCount     =   3
      ColumnWidths    =   "*,80,100"
      Enabled         =   True
      HasHeader       =   True
      Height          =   270
      Index           =   -2147483648
      InitialValue    =   "Description	Qty	Amount"
      Left            =   20
      LockBottom      =   True
      LockLeft        =   True
      LockRight       =   True
      LockTop         =   True
      Scope           =   2
      TabIndex        =   2
      Top             =   54
      Visible         =   True
      Width           =   560
   End
   Begin DesktopButton AddLineButton
      Caption         =   "Add Line"
      Default         =   True
      Enabled         =   True
      Height          =   22
      Index           =   -2147483648
      Left            =   20
      LockBottom      =   True
      LockLeft        =   True
      Scope           =   2
      TabIndex        =   3
      Top             =   348
      Visible         =   True
      Width           =   100
   End
   Begin DesktopLabel TotalLabel
      Bold            =   True
      Enabled         =   True
      Height          =   20
      Index           =   -2147483648
      Left            =   380
      LockBottom      =   True
      LockRight       =   True
      Scope           =   2
      TabIndex        =   4
      Text            =   "Total: 0.00"
      TextAlignment   =   3
      Top             =   349
      Visible         =   True
      Width           =   200
   End
End
#tag EndDesktopWindow

#tag WindowCode
	#tag Event
		Sub Opening()
		  ShowInvoice(New Invoice(""))
		End Sub
	#tag EndEvent


	#tag Method, Flags = &h21
		Private Function ConfirmDiscard() As Boolean
		  If Not HasUnsavedChanges Then Return True
		  Var d As New MessageDialog
		  d.Message = "Discard the changes to this invoice?"
		  d.ActionButton.Caption = "Discard"
		  d.CancelButton.Visible = True
		  Return d.ShowModal(Self) = d.ActionButton
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub InvoiceChanged(sender As Invoice)
		  #Pragma Unused sender
		  HasUnsavedChanges = True
		  RefreshLines
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub RefreshLines()
		  LinesList.RemoveAllRows
		  For i As Integer = 0 To mInvoice.LineCount - 1
		    Var line As InvoiceLine = mInvoice.LineAt(i)
		    LinesList.AddRow(line.Description, Str(line.Quantity), FormatAmount(line.Amount))
		  Next
		  UpdateTotal()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0
		Sub ShowInvoice(inv As Invoice)
		  mInvoice = inv
		  AddHandler mInvoice.Changed, AddressOf InvoiceChanged
		  CustomerField.Text = inv.Customer
		  Title = "Invoice " + Str(inv.Number)
		  HasUnsavedChanges = False
		  RefreshLines
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub UpdateTotal()
		  TotalLabel.Text = "Total: " + FormatAmount(mInvoice.Total)
		End Sub
	#tag EndMethod


	#tag Property, Flags = &h0
		HasUnsavedChanges As Boolean
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mInvoice As Invoice
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mLastExportPath As String
	#tag EndProperty


#tag EndWindowCode

#tag Events CustomerField
	#tag Event
		Sub TextChanged()
		  mInvoice.Customer = TextUtils.CleanName(Me.Text)
		  Me.Tooltip = Str(TextUtils.WordCount(Me.Text)) + " words"
		  HasUnsavedChanges = True
		End Sub
	#tag EndEvent
#tag EndEvents
#tag Events AddLineButton
	#tag Event
		Sub Pressed()
		  mInvoice.AddLine(New InvoiceLine("Consulting", 1, 95.0))
		End Sub
	#tag EndEvent
#tag EndEvents
#tag ViewBehavior
	#tag ViewProperty
		Name="Name"
		Visible=true
		Group="ID"
		InitialValue=""
		Type="String"
		EditorType=""
	#tag EndViewProperty
	#tag ViewProperty
		Name="Title"
		Visible=true
		Group="Frame"
		InitialValue="Untitled"
		Type="String"
		EditorType=""
	#tag EndViewProperty
	#tag ViewProperty
		Name="Width"
		Visible=true
		Group="Size"
		InitialValue="600"
		Type="Integer"
		EditorType=""
	#tag EndViewProperty
	#tag ViewProperty
		Name="Height"
		Visible=true
		Group="Size"
		InitialValue="400"
		Type="Integer"
		EditorType=""
	#tag EndViewProperty
	#tag ViewProperty
		Name="HasUnsavedChanges"
		Visible=false
		Group="Behavior"
		InitialValue="False"
		Type="Boolean"
		EditorType=""
	#tag EndViewProperty
#tag EndViewBehavior
